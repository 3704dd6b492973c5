#include "shell/RootSceneCalls.h"

#include "net/NetHooks.h"
#include "net/RpcMask.h"

namespace RootSceneCalls {

void floatingMsg(const std::string& text) {
    if (!text.empty()) NetHooks::floatingMsg(text);
}

void addScreenMask() { RpcMask::addScreenMask(true, false); }

void removeScreenMask() { RpcMask::removeScreenMask(false); }

}  // namespace RootSceneCalls
