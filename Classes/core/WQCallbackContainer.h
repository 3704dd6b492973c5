#pragma once

#include "engine/base/Object.h"

/// One stored (target, member callback) pair with an object handed over with it: how panels
/// call back their opener. The target is held weakly, so a callback whose target has been
/// destroyed is dropped; the object is retained while stored.
class WQCallbackContainer : public engine::Object {
public:
    /// A new empty container, autoreleased.
    static WQCallbackContainer* create();
    ~WQCallbackContainer() override;

    /// Clears the previous callback; when both `target` and `selector` are given, stores them,
    /// retains `object` and marks the container valid.
    void setCallBackFunc(engine::Object* target, engine::SelCallFuncO selector, engine::Object* object);
    /// Calls the target's callback with `argument` (the target is kept alive for the call);
    /// nothing when no callback is stored or its target is gone.
    void useCallback(engine::Object* argument);
    /// Releases the object and forgets the pair (the valid mark stays as it is).
    void clearCallback();

    /// The stored target, or null when none is stored or it has been destroyed.
    [[nodiscard]] engine::Object* getCallbackTarget() const { return m_target.get(); }
    /// The stored callback, or null.
    [[nodiscard]] engine::SelCallFuncO getCallbackSelector() const { return m_selector; }
    /// The object handed over with the callback, or null.
    [[nodiscard]] engine::Object* callbackObject() const { return m_callbackObject; }

    [[nodiscard]] bool getisvalided() const { return m_valid; }
    void setisvalided(bool valid) { m_valid = valid; }

private:
    engine::Object* m_callbackObject = nullptr;
    engine::WeakRef<engine::Object> m_target;
    engine::SelCallFuncO m_selector = nullptr;
    bool m_valid = false;
};
