/*
 * Runs a push button made of a background per state, an optional title label and a list of event
 * handlers. Changes to its parts, preferred size or enabled state end in needsLayout, which works
 * at once: it sizes the button, centres the parts and shows the background for the current state.
 * The button registers for touches in onEnter and leaves the dispatcher in onExit. Touches flip
 * the highlight, and a press or a release inside is passed to the handlers registered for that
 * event.
 */
#include "engine/widget/ControlButton.h"

#include <algorithm>

#include "engine/event/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine {
namespace {

std::size_t index(ControlState state) { return static_cast<std::size_t>(state); }

// Multiplies two colour channels on a 0 to 255 scale, rounding down: 200 by 128 is 25600 / 255,
// which gives 100. A factor of 255 changes nothing.
std::uint8_t scaleByte(std::uint8_t value, std::uint8_t by) {
    return static_cast<std::uint8_t>(static_cast<unsigned>(value) * by / 255u);
}

}  // namespace

ControlButton* ControlButton::create(Node* background) { return create(nullptr, background); }

ControlButton* ControlButton::create(Label* title, Node* background) {
    auto* button = new ControlButton();
    if (!button->initWithTitleAndBackground(title, background)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
    return create(Label::create(title, fontName, fontSize), nullptr);
}

bool ControlButton::initWithTitleAndBackground(Label* title, Node* background) {
    setAnchorPoint({0.5f, 0.5f});
    // Children share the button's tint, so a disabled button greys as a whole.
    setCascadeColorEnabled(true);
    if (background) setBackgroundForState(background, ControlState::Normal);
    if (title) setTitleLabel(title);
    needsLayout();
    return true;
}

ControlButton::~ControlButton() {
    TouchDispatcher::getInstance()->removeReceiver(this);
    // One node may serve several states. Each slot holds its own reference, so each is released.
    for (Node*& bg : m_backgrounds) safeRelease(bg);
    safeRelease(m_title);
}

void ControlButton::setBackgroundForState(Node* background, ControlState state) {
    Node*& slot = m_backgrounds[index(state)];
    if (slot == background) return;
    Node* old = slot;
    slot = nullptr;
    if (old) {
        // The slot is already empty, so this search tells whether another state uses the same
        // node; only its last use takes it off the button.
        const bool stillUsed = std::find(m_backgrounds.begin(), m_backgrounds.end(), old) != m_backgrounds.end();
        if (!stillUsed && old->getParent() == this) removeChild(old, true);
        old->release();
    }
    if (background) {
        background->retain();
        slot = background;
        // A node already serving another state is a child by now and must not be added twice.
        if (background->getParent() != this) addChild(background, 0);
    }
    needsLayout();
}

Node* ControlButton::getBackgroundForState(ControlState state) const { return m_backgrounds[index(state)]; }

void ControlButton::setTitleLabel(Label* title) {
    if (m_title == title) return;
    if (m_title) {
        if (m_title->getParent() == this) removeChild(m_title, true);
        safeRelease(m_title);
    }
    if (title) {
        title->retain();
        m_title = title;
        if (title->getParent() != this) addChild(title, 1);
    }
    needsLayout();
}

void ControlButton::setTitleForState(const std::string& title, ControlState state) {
    m_titles[index(state)] = title;
    m_hasTitle[index(state)] = true;
    needsLayout();
}

std::string ControlButton::getTitleForState(ControlState state) const {
    // Falls back from the state's own title to Normal's, then to the label's text. The flags
    // decide, not the text, so an empty title set for a state still counts as set.
    if (m_hasTitle[index(state)]) return m_titles[index(state)];
    if (m_hasTitle[index(ControlState::Normal)]) return m_titles[index(ControlState::Normal)];
    return m_title ? m_title->getString() : "";
}

void ControlButton::setTitleColorForState(const Color3B& color, ControlState state) {
    m_titleColors[index(state)] = color;
    m_hasTitleColor[index(state)] = true;
    needsLayout();
}

void ControlButton::setPreferredSize(const Size& size) {
    // Negative sides become 0, and a 0 on either side makes needsLayout ignore both: {120, 0} does
    // not keep the 120 but takes the natural size.
    m_preferredSize = {std::max(0.0f, size.width), std::max(0.0f, size.height)};
    needsLayout();
}

ControlState ControlButton::getState() const {
    if (!m_enabled) return ControlState::Disabled;
    return m_highlighted ? ControlState::Highlighted : ControlState::Normal;
}

void ControlButton::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Cleared so that a button disabled in mid-press comes back as Normal when enabled again.
    if (!enabled) m_highlighted = false;
    needsLayout();
    const Node* parent = getParent();
    // The tint depends on m_enabled, so it is worked out again from the parent's colour, or from
    // white when no parent passes one down.
    updateDisplayedColor(parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : colors::kWhite);
}

void ControlButton::updateDisplayedColor(const Color3B& parentColor) {
    if (m_enabled) {
        Node::updateDisplayedColor(parentColor);
        return;
    }
    // The grey is multiplied into the parent's colour before the normal handling. Under a white
    // parent the result is exactly kDisabledTint.
    Node::updateDisplayedColor({scaleByte(parentColor.r, kDisabledTint.r), scaleByte(parentColor.g, kDisabledTint.g),
                                scaleByte(parentColor.b, kDisabledTint.b)});
}

void ControlButton::needsLayout() {
    const ControlState state = getState();
    Node* normal = m_backgrounds[index(ControlState::Normal)];
    // A state without a background shows Normal's; if that is missing too, none is visible.
    Node* current = m_backgrounds[index(state)] ? m_backgrounds[index(state)] : normal;
    Size size = m_preferredSize;
    // The natural size comes from the Normal background even while another state is shown, so
    // pressing does not resize the button to the other picture.
    if (size.width <= 0 || size.height <= 0) {
        if (auto* nine = as<Scale9Sprite>(normal))
            size = nine->getOriginalSize();
        else if (normal)
            size = normal->getContentSize();
        else if (m_title)
            size = m_title->getContentSize();
    }
    setContentSize(size);
    const Point centre{size.width / 2, size.height / 2};
    for (Node* bg : m_backgrounds) {
        if (!bg) continue;
        if (auto* nine = as<Scale9Sprite>(bg)) nine->setPreferredSize(size);
        bg->setAnchorPoint({0.5f, 0.5f});
        bg->setPosition(centre);
        bg->setVisible(bg == current);
    }
    if (m_title) {
        // Titles set per state replace the label's text; otherwise it is left as it is.
        if (m_hasTitle[index(state)] || m_hasTitle[index(ControlState::Normal)])
            m_title->setString(getTitleForState(state));
        // Without a colour for the state Normal's is used, and with neither set the label keeps
        // the colour it has.
        const std::size_t i = m_hasTitleColor[index(state)] ? index(state) : index(ControlState::Normal);
        if (m_hasTitleColor[i]) m_title->setColor(m_titleColors[i]);
        m_title->setAnchorPoint({0.5f, 0.5f});
        m_title->setPosition(centre);
    }
}

void ControlButton::setTouchPriority(int priority) {
    if (m_touchPriority == priority) return;
    m_touchPriority = priority;
    // Outside a running scene there is no registration to renew; onEnter will pass the new
    // priority.
    if (!isRunning()) return;
    auto* dispatcher = TouchDispatcher::getInstance();
    dispatcher->removeReceiver(this);
    dispatcher->addTargetedReceiver(this, m_touchPriority, true);
}

bool ControlButton::hasHandler(const Object* target, SelControlHandler action, ControlEvents event) const {
    return std::any_of(m_handlers.begin(), m_handlers.end(), [&](const Handler& h) {
        return h.target.address() == target && h.action == action && (h.events & event);
    });
}

void ControlButton::addTargetWithActionForControlEvents(Object* target, SelControlHandler action,
                                                        ControlEvents events) {
    if (!target || !action) return;
    // Files one entry per event bit, so a mask of 5 makes entries for 1 and 4 that can be removed
    // separately. The loop ends when the bit is shifted out and becomes 0.
    for (ControlEvents bit = 1; bit != 0; bit <<= 1) {
        // A pair already registered for this bit is skipped, so it is called once per event.
        if (!(events & bit) || hasHandler(target, action, bit)) continue;
        m_handlers.push_back({WeakRef<Object>(target), action, bit});
    }
}

void ControlButton::removeTargetWithActionForControlEvents(Object* target, SelControlHandler action,
                                                           ControlEvents events) {
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(),
                                    [&](const Handler& h) {
                                        // A null action matches whatever actions the target has
                                        // registered for these events.
                                        return h.target.address() == target && (!action || h.action == action) &&
                                               (h.events & events);
                                    }),
                     m_handlers.end());
}

void ControlButton::sendActionsForControlEvents(ControlEvents events) {
    // A handler may drop the last outside reference to the button, yet m_handlers is still used
    // after the loop.
    RetainGuard keepSelf(this);
    // Handlers may add or remove entries while they run, which would upset a walk over the live
    // list. One added now is first called at the next event.
    const std::vector<Handler> snapshot = m_handlers;
    for (const Handler& handler : snapshot) {
        if (!(handler.events & events)) continue;
        Object* target = handler.target.get();
        // Gone, or removed by an earlier handler of this event.
        if (!target || !hasHandler(target, handler.action, handler.events)) continue;
        // Keeps the target alive through its own call, even if the handler gives up the last other
        // reference.
        RetainGuard keep(target);
        (target->*handler.action)(this, handler.events);
    }
    m_handlers.erase(
        std::remove_if(m_handlers.begin(), m_handlers.end(), [](const Handler& h) { return h.target.expired(); }),
        m_handlers.end());
}

bool ControlButton::isTouchInside(const Touch* touch) const {
    if (!touch) return false;
    // The point is brought into the button's own space, so the box to test starts at 0, 0 wherever
    // the button stands.
    const Point p = convertTouchToNodeSpace(touch);
    const Size& size = getContentSize();
    return Rect{0, 0, size.width, size.height}.containsPoint(p);
}

void ControlButton::onEnter() {
    TouchDispatcher::getInstance()->addTargetedReceiver(this, m_touchPriority, true);
    Node::onEnter();
}

void ControlButton::onExit() {
    TouchDispatcher::getInstance()->removeReceiver(this);
    m_highlighted = false;
    Node::onExit();
}

bool ControlButton::onTouchBegan(Touch* touch) {
    if (!m_enabled || !isRunning() || !isVisibleInTree() || !isTouchInside(touch)) return false;
    m_highlighted = true;
    // Laid out before the event goes out, so handlers find the pressed look in place and their own
    // changes are not overwritten afterwards.
    needsLayout();
    sendActionsForControlEvents(ControlEvent::kTouchDown);
    return true;
}

void ControlButton::onTouchMoved(Touch* touch) {
    // Sliding off the button and back only flips the highlight; no event is sent, and layout runs
    // only when the answer changes.
    const bool inside = m_enabled && isTouchInside(touch);
    if (inside == m_highlighted) return;
    m_highlighted = inside;
    needsLayout();
}

void ControlButton::onTouchEnded(Touch* touch) {
    m_highlighted = false;
    needsLayout();
    // Checked afresh, because the button may have been disabled or taken off the scene since the
    // press. A release outside sends nothing.
    if (m_enabled && isRunning() && isTouchInside(touch)) sendActionsForControlEvents(ControlEvent::kTouchUpInside);
}

void ControlButton::onTouchCancelled(Touch* /*touch*/) {
    // Ends the press without sending an event, wherever the touch was.
    m_highlighted = false;
    needsLayout();
}

}  // namespace engine
