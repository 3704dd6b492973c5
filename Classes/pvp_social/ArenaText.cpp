/*
 * Small helpers for the arena screens that look up texts, show floating messages, create placed
 * labels and format remaining time, each by passing the work on to a shared service.
 */
#include "pvp_social/ArenaText.h"

#include "core/CStringUtil.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "ui/MainDialog.h"
#include "ui/TextFieldManager.h"
#include "ui/WQLabel.h"

namespace arena_text {

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

void floatText(const std::string& message) {
    // The 1.5 is passed only when a dialog hub exists; the fallback receives the message alone.
    if (MainDialog* dialogs = RootServices::dialogHub())
        dialogs->startFloatingDialog(message, nullptr, nullptr, 1.5f);
    else
        RootServices::floatingMsg(message);
}

// The text is centred vertically within h, so y is the top of the box and not of the letters: h =
// 80 at y = 345 puts a single line around 385. The caller adds the label to its parent.
WQLabel* label(float w, float h, const std::string& text, int size, const engine::Color3B& color, float x, float y) {
    WQLabel* label = TextFieldManager::createCommonText(w, h, text, TextFieldManager::DEFAULT_FONT, size, color);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setvAlign(engine::TextVAlignment::Center);
    label->setxas3(x);
    label->setyas3(y);
    return label;
}

std::string timeLeft(int seconds) { return CStringUtil::makeTimeLeftString(seconds); }

}  // namespace arena_text
