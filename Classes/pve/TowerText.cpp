/*
 * Shared helpers that look up texts, build placed labels and show short messages for the tower
 * screens. The label makers only create and place a label; the caller adds it to a parent.
 */
#include "pve/TowerText.h"

#include "core/RootServices.h"
#include "core/TextManager.h"
#include "ui/MainDialog.h"
#include "ui/TextFieldManager.h"
#include "ui/WQLabel.h"

namespace tower_text {

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

WQLabel* styled(float w, float h, const std::string& content, const char* style, float x, float y, bool topLeft) {
    WQLabel* label = TextFieldManager::createCommonText(w, h, content, TextFieldManager::DEFAULT_FONT, 24,
                                                        TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    // The style goes on before the alignment, so the alignment set below is the one that holds. A
    // caller wanting another font size sets it on the returned label, as SingleLayerSlot does.
    TextFieldManager::initTextStyle(label, style);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setvAlign(topLeft ? engine::TextVAlignment::Top : engine::TextVAlignment::Center);
    label->setxas3(x);
    label->setyas3(y);
    return label;
}

WQLabel* plain(float w, float h, const std::string& content, int size, float x, float y) {
    WQLabel* label = TextFieldManager::createCommonText(w, h, content, TextFieldManager::DEFAULT_FONT, size,
                                                        TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setvAlign(engine::TextVAlignment::Center);
    label->setxas3(x);
    label->setyas3(y);
    return label;
}

void floatText(const std::string& message) {
    // Without a dialog hub the message goes through RootServices instead, and the 1.5 s is not
    // passed on.
    if (MainDialog* dialogs = RootServices::dialogHub())
        dialogs->startFloatingDialog(message, nullptr, nullptr, 1.5f);
    else
        RootServices::floatingMsg(message);
}

}  // namespace tower_text
