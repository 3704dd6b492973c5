#pragma once

#include "engine/event/TouchDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

/// A design-sized node that can take touches and keys while on stage.
///
/// Content size = the design size; the position places its bottom-left corner (the anchor is
/// ignored for positioning unless switched back on). With touch enabled it registers with
/// the touch dispatcher on entering the stage and unregisters on leaving it: as a standard
/// (multi-touch) receiver by default, or as a targeted one in one-by-one mode.
class Layer : public Node, public TouchPrioritized {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    static Layer* create();
    bool init() override;
    ~Layer() override;

    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchMode(TouchMode mode);
    [[nodiscard]] TouchMode getTouchMode() const { return m_touchMode; }
    /// Targeted mode only: claimed touches are hidden from later receivers.
    void setSwallowsTouches(bool swallows);
    [[nodiscard]] bool isSwallowsTouches() const { return m_swallows; }
    /// The priority this layer registers with (0 by default); re-registers when active.
    void setTouchPriority(int priority) override;
    [[nodiscard]] int getTouchPriority() const override { return m_touchPriority; }

    /// Key input (the back key) while on stage.
    void setKeypadEnabled(bool enabled);
    [[nodiscard]] bool isKeypadEnabled() const { return m_keypadEnabled; }
    virtual void keyBackClicked() {}
    /// True for a modal layer (a popup) that takes the back key alone while it has key input:
    /// the latest such layer gets it and the others do not.
    [[nodiscard]] virtual bool takesBackKeyAlone() const { return false; }
    virtual void keyMenuClicked() {}

    void onEnter() override;
    void onExit() override;

protected:
    /// Registers with the touch dispatcher by the current mode and priority.
    virtual void registerWithTouchDispatcher();

private:
    void refreshTouchRegistration();
    void dropTouchRegistrations();
    bool m_touchEnabled = false;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    bool m_swallows = true;
    int m_touchPriority = 0;
    bool m_keypadEnabled = false;
};

}  // namespace engine
