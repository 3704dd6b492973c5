/*
 * Finds a chat error code's text id in a fixed table and resolves it through TextManager, and can
 * register that lookup as a RootServices hook.
 */
#include "shell/ChatStringUtil.h"

#include <array>

#include "core/RootServices.h"
#include "core/TextManager.h"

namespace {

struct ErrorText {
    int code;
    const char* tid;
};

constexpr std::array<ErrorText, 10> kErrors{{
    {1, "tqd_88"},
    {2, "tqd_89"},
    {3, "tqd_90"},
    {5, "tqd_91"},
    {8, "tqd_92"},
    {9, "tqd_93"},
    {10, "tqd_94"},
    {11, "tqd_95"},
    {12, "tqd_96"},
    {13, "tqd_97"},
}};

const char* errorTextId(int code) {
    // The codes have gaps, so they are searched, not used as an index. Code 4 has no row and gives
    // "", never null, which lets getErrorMessage test the first character.
    for (const ErrorText& entry : kErrors)
        if (entry.code == code) return entry.tid;
    return "";
}

}  // namespace

std::string ChatStringUtil::getErrorMessage(int code) {
    const char* tid = errorTextId(code);
    return *tid ? TextManager::getInstance()->getTextByTid(tid) : "";
}

void ChatStringUtil::installErrorTexts() {
    // Starts from the installed hooks so that the others survive the install.
    RootServices::Hooks hooks = RootServices::installed();
    hooks.chatErrorText = &ChatStringUtil::getErrorMessage;
    RootServices::install(hooks);
}
