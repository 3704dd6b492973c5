/*
 * Lets the player pick a whole number between two bounds with a minus and a plus button, and posts
 * the resulting value as an event. A press takes one step at once and starts a timer that takes
 * more while the button stays highlighted; a release, a bound or leaving the stage stops it. Value
 * changes pass through checkValue, which posts the event. Both buttons share one direction and one
 * repeating flag, so there is a single repeat at a time.
 */
#include "ui/NumberSteper.h"

#include <algorithm>

#include "core/events/NumberSteperEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {

constexpr engine::ControlEvents kDown = engine::ControlEvent::kTouchDown;
constexpr engine::ControlEvents kUp = engine::ControlEvent::kTouchUpInside;

}  // namespace

NumberSteper* NumberSteper::create(int value, int minimum, int maximum, int step) {
    NumberSteper* steper = finishCreate(new NumberSteper());
    if (steper) steper->init(value, minimum, maximum, step);
    return steper;
}

NumberSteper::~NumberSteper() { removeListeners(); }

void NumberSteper::wqviewinit() {
    m_plus = WQButton::create("add_btn_0.png");
    m_plus->setxas3(167);
    m_plus->setyas3(0);
    addChild(m_plus);

    m_box = WQScale9Image::createWithTexture("inputtext_bg.png", 80, 50);
    if (m_box) {
        m_box->setxas3(75);
        m_box->setyas3(5);
        addChild(m_box);
    }

    m_label = WQLabel::create(70, 50, std::to_string(m_value), TextFieldManager::DEFAULT_FONT, 24,
                              TextFieldManager::YELLOW_TEXT_COLOR, true, true);
    m_label->setxas3(80);
    m_label->setyas3(5);
    addChild(m_label);

    m_minus = WQButton::create("minus_btn_0.png");
    m_minus->setxas3(0);
    m_minus->setyas3(0);
    addChild(m_minus);

    initListeners();
}

void NumberSteper::init(int value, int minimum, int maximum, int step) {
    // A repeat still running would otherwise go on stepping with the new bounds and step.
    stopRepeat();
    m_minimum = minimum;
    // std::clamp needs a minimum that is not above the maximum, and this raise guarantees it: 20
    // and 5 become the range 20 to 20.
    m_maximum = std::max(minimum, maximum);
    m_step = std::max(1, step);
    m_value = std::clamp(value, m_minimum, m_maximum);
    showValue();
    // This ends in checkValue, so a reset, and creation too, posts VALUE_CHANGED just as a step
    // does.
    updateBtnState();
}

void NumberSteper::setValue(int value) {
    m_value = value;
    // Shows the value as given; if it is out of range, updateBtnState clamps it and writes the
    // label again.
    showValue();
    updateBtnState();
}

void NumberSteper::updateBtnState() {
    applyButtonStates();
    checkValue();
}

void NumberSteper::applyButtonStates() {
    if (m_minus) m_minus->setEnable(m_value > m_minimum);
    if (m_plus) m_plus->setEnable(m_value < m_maximum);
}

void NumberSteper::checkValue() {
    const int clamped = std::clamp(m_value, m_minimum, m_maximum);
    // With both bounds at 20, a value of 50 has just enabled the minus button; after clamping to
    // 20 that button must be disabled again.
    if (clamped != m_value) {
        m_value = clamped;
        showValue();
        // A clamped value may sit on a bound the buttons were not told about yet.
        applyButtonStates();
    }
    auto* data = engine::Array::createWith({engine::Integer::create(m_value)});
    WQEvent::dispatchEvent(NumberSteperEvent::create(VALUE_CHANGED, data));
}

void NumberSteper::initListeners() {
    for (WQButton* button : {m_plus, m_minus}) {
        if (!button) continue;
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&NumberSteper::onButtonDown), kDown);
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&NumberSteper::onButtonUp), kUp);
    }
}

void NumberSteper::removeListeners() {
    for (WQButton* button : {m_plus, m_minus}) {
        if (!button) continue;
        button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&NumberSteper::onButtonDown),
                                                       kDown);
        button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&NumberSteper::onButtonUp), kUp);
    }
}

void NumberSteper::onButtonDown(engine::Object* sender, engine::ControlEvents /*event*/) {
    if (sender == m_plus) press(+1);
    if (sender == m_minus) press(-1);
}

void NumberSteper::onButtonUp(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    stopRepeat();
    // Sets the enabled states that press left alone. It also posts the value again, changed or
    // not, so listeners must accept the same number twice.
    updateBtnState();
}

void NumberSteper::press(int direction) {
    m_direction = direction;
    const long next = static_cast<long>(m_value) + static_cast<long>(direction) * m_step;
    // A step that would pass a bound is dropped, not shortened: at 95 with step 10 and maximum 99
    // the value stays 95, nothing is posted and no repeat starts.
    if (next > m_maximum || next < m_minimum) return;
    m_value = static_cast<int>(next);
    showValue();
    // Uses checkValue instead of updateBtnState, so the buttons keep their enabled state until the
    // release or the first repeat: stepping from 98 to 99 leaves plus enabled for now.
    checkValue();
    // Ends a repeat left over from an earlier press, so the timer is scheduled once and starts
    // from a full interval.
    stopRepeat();
    schedule(&NumberSteper::onRepeat, kRepeatInterval);
    m_repeating = true;
}

void NumberSteper::onRepeat(float /*dt*/) {
    // The finger let go or slid off the button without a release inside it: the engine
    // reports only releases inside, so the button's pressed state tells.
    const WQButton* held = pressedButton();
    const long next = static_cast<long>(m_value) + static_cast<long>(m_direction) * m_step;
    if (!held || !held->isHighlighted() || next > m_maximum || next < m_minimum) {
        stopRepeat();
        // The refresh disables a button that has reached its bound, and posts the final value once
        // more.
        updateBtnState();
        return;
    }
    m_value = static_cast<int>(next);
    showValue();
    updateBtnState();
}

WQButton* NumberSteper::pressedButton() const { return m_direction > 0 ? m_plus : m_minus; }

void NumberSteper::stopRepeat() {
    // The flag mirrors the schedule, which makes this harmless to call when nothing repeats.
    if (!m_repeating) return;
    unschedule(&NumberSteper::onRepeat);
    m_repeating = false;
}

void NumberSteper::showValue() {
    if (m_label) m_label->setString(m_value);
}

void NumberSteper::onExit() {
    // A held button taken off screen must not resume repeating when it comes back.
    if (m_repeating) {
        stopRepeat();
        // Uses applyButtonStates instead of updateBtnState, so leaving the stage posts no event.
        applyButtonStates();
    }
    WQLayer::onExit();
}
