/*
 * Passes each request straight to Global::render after a null check at the moment of the call; a
 * dropped request is not repeated later.
 */
#include "shell/RootSceneCalls.h"

#include "core/Global.h"
#include "core/Render.h"

namespace RootSceneCalls {

void floatingMsg(const std::string& text) {
    if (!text.empty() && Global::render) Global::render->floatingMsg(text);
}

void addScreenMask() {
    if (Global::render) Global::render->addScreenMask(true, false);
}

void removeScreenMask() {
    if (Global::render) Global::render->removeScreenMask(false);
}

}  // namespace RootSceneCalls
