/*
 * Gives push handlers one log line for a refused push and a way from a text id to a floating
 * message, where an empty text shows nothing.
 */
#include "shell/PushData.h"

#include "core/TextManager.h"
#include "engine/base/Log.h"
#include "ui/MainDialog.h"

namespace push_data {

bool refuse(const char* command, const char* what) {
    engine::log("push %s without %s: nothing applied", command, what);
    return false;
}

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

void floatText(const std::string& message, float seconds) {
    if (!message.empty()) MainDialog::showFloatingMessage(message, seconds);
}

}  // namespace push_data
