#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/event/TouchDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

class Label;
class Touch;

/// Bit set of control events.
using ControlEvents = unsigned int;

/// The events a control reports.
struct ControlEvent {
    /// A touch began on the control.
    static constexpr ControlEvents kTouchDown = 1u << 0;
    /// A touch that began on the control ended inside it: a tap.
    static constexpr ControlEvents kTouchUpInside = 1u << 5;
};

/// Handler of control events: receives the control and the event.
using SelControlHandler = void (Object::*)(Object* sender, ControlEvents event);
template <class T>
SelControlHandler controlSelector(void (T::*method)(Object*, ControlEvents)) {
    return static_cast<SelControlHandler>(method);
}

enum class ControlState { Normal, Highlighted, Disabled };

/// A button: a background per state (a nine-slice stretched to the button's size, or any
/// node) and an optional title label, both centred. While on stage it is a swallowing
/// targeted touch receiver at its touch priority: it claims the touches that begin on it
/// (hiding them from later receivers), reports touch-down and touch-up-inside to (target,
/// handler) pairs held weakly, and does not zoom when pressed. A disabled button ignores
/// touches and is drawn greyed. Anchored at its centre.
class ControlButton : public Node, public TouchPrioritized {
public:
    /// A button showing `background` (its size unless a preferred size is set).
    static ControlButton* create(Node* background);
    static ControlButton* create(Label* title, Node* background);
    /// A button with only a title.
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);
    ~ControlButton() override;

    /// The background shown in `state` (Normal is used for the others when they have none).
    void setBackgroundForState(Node* background, ControlState state);
    [[nodiscard]] Node* getBackgroundForState(ControlState state) const;
    [[nodiscard]] Label* getTitleLabel() const { return m_title; }
    void setTitleLabel(Label* title);
    /// Title text and colour per state (Normal's when a state has none; the label's own text
    /// when no title was set).
    void setTitleForState(const std::string& title, ControlState state);
    [[nodiscard]] std::string getTitleForState(ControlState state) const;
    void setTitleColorForState(const Color3B& color, ControlState state);

    /// Size of the button (and of nine-slice backgrounds); 0 x 0 follows the background.
    void setPreferredSize(const Size& size);
    [[nodiscard]] const Size& getPreferredSize() const { return m_preferredSize; }

    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] bool isHighlighted() const { return m_highlighted; }
    [[nodiscard]] ControlState getState() const;

    /// Touch priority (0 by default); re-registers at once when on stage.
    void setTouchPriority(int priority) override;
    [[nodiscard]] int getTouchPriority() const override { return m_touchPriority; }

    /// Calls `target`'s `action` for each of `events`; a pair already added for an event is
    /// not added twice. The target is held weakly.
    void addTargetWithActionForControlEvents(Object* target, SelControlHandler action, ControlEvents events);
    /// Removes the pair for `events` (a null action removes every action of the target).
    void removeTargetWithActionForControlEvents(Object* target, SelControlHandler action, ControlEvents events);
    /// Reports `events` to their handlers now.
    void sendActionsForControlEvents(ControlEvents events);
    /// True when the touch lies in the button's box (edges included).
    [[nodiscard]] bool isTouchInside(const Touch* touch) const;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

    /// Tint of a disabled button.
    static constexpr Color3B kDisabledTint{128, 128, 128};

protected:
    /// For buttons of the game's own kinds: construct, then initWithTitleAndBackground.
    ControlButton() = default;
    /// Centres the button, shows `background` in the normal state and `title` (either may be
    /// null); true.
    bool initWithTitleAndBackground(Label* title, Node* background);

private:
    struct Handler {
        WeakRef<Object> target;
        SelControlHandler action;
        ControlEvents events;
    };
    void needsLayout();
    [[nodiscard]] bool hasHandler(const Object* target, SelControlHandler action, ControlEvents event) const;

    std::array<Node*, 3> m_backgrounds{};
    std::array<std::string, 3> m_titles;
    std::array<bool, 3> m_hasTitle{};
    std::array<Color3B, 3> m_titleColors{};
    std::array<bool, 3> m_hasTitleColor{};
    Label* m_title = nullptr;
    Size m_preferredSize;
    bool m_enabled = true;
    bool m_highlighted = false;
    int m_touchPriority = 0;
    std::vector<Handler> m_handlers;
};

}  // namespace engine
