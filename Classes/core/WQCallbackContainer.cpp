#include "core/WQCallbackContainer.h"

WQCallbackContainer* WQCallbackContainer::create() {
    return static_cast<WQCallbackContainer*>((new WQCallbackContainer())->autorelease());
}

WQCallbackContainer::~WQCallbackContainer() {
    clearCallback();
    m_valid = false;
}

void WQCallbackContainer::setCallBackFunc(engine::Object* target, engine::SelCallFuncO selector,
                                          engine::Object* object) {
    // Retain first: the new object may be the one the previous callback held last.
    engine::RetainGuard keep(object);
    clearCallback();
    if (!target || !selector) return;
    engine::assignRetained(m_callbackObject, object);
    m_target.reset(target);
    m_selector = selector;
    m_valid = true;
}

void WQCallbackContainer::useCallback(engine::Object* argument) {
    engine::Object* target = m_target.get();
    if (!target || !m_selector) return;
    // The call may clear or destroy this container: nothing of it is touched afterwards.
    const engine::SelCallFuncO selector = m_selector;
    engine::RetainGuard keepTarget(target);
    engine::RetainGuard keepArgument(argument);
    (target->*selector)(argument);
}

void WQCallbackContainer::clearCallback() {
    m_target.reset();
    m_selector = nullptr;
    engine::safeRelease(m_callbackObject);
}
