#pragma once

#include <string>

#include "core/WQCallbackContainer.h"
#include "data/BasicInfo.h"
#include "data/RetainPtr.h"

/// A named button action: the name a screen shows the button by and the callback (target,
/// member callback, argument object) it runs. The card detail screen runs the action of the
/// tapped button; the main UI hub builds them to bind button names to its operations.
class ButtonHandlerObj : public BasicInfo {
public:
    /// An action named `name`; `target` and `callback` may be null (a button that only
    /// closes). A null `object` is replaced by a new `NullObject`. Autoreleased.
    static ButtonHandlerObj* create(const std::string& name, engine::Object* target, engine::SelCallFuncO callback,
                                    engine::Object* object);

    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// The callback container (never null after create).
    [[nodiscard]] WQCallbackContainer* getCallback() const { return m_callback.get(); }
    /// True when a target and a callback were given.
    [[nodiscard]] bool hasCallback() const { return m_callback && m_callback->getisvalided(); }
    /// The argument object: the one given, or the `NullObject` standing for none.
    [[nodiscard]] engine::Object* getObject() const { return m_object.get(); }

private:
    std::string m_name;
    RetainPtr<WQCallbackContainer> m_callback;
    RetainPtr<engine::Object> m_object;
};
