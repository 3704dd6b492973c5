#pragma once

#include "core/WQCallbackContainer.h"
#include "engine/base/Object.h"

/// Calls a container's callback once: the pair is cleared first, so that the callee may store
/// a new one in the same container, and both ends are kept alive for the call.
inline void fireFightCallback(WQCallbackContainer* container, engine::Object* argument) {
    engine::Object* target = container ? container->getCallbackTarget() : nullptr;
    engine::SelCallFuncO selector = container ? container->getCallbackSelector() : nullptr;
    if (!target || !selector) return;
    engine::RetainGuard keepTarget(target);
    engine::RetainGuard keepArgument(argument);
    container->clearCallback();
    (target->*selector)(argument);
}
