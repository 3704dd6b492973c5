#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class WQButton;
class WQLabel;
class WQScale9Image;

/// A quantity chooser: minus button, value box, plus button. A press steps once; holding a
/// button repeats every 0.15 s until a bound is reached or the finger lets go or leaves the
/// button. Every step, and every bounds check, posts "valueChanged"
/// (`NumberSteperEvent::VALUE_CHANGED`) with [boxed value].
///
/// The four numbers are the start value, the bounds and the step: (1, 1, 99, 1) counts 1 to
/// 99 by 1, (20, 20, 1000, 20) counts 20 to 1000 by 20. A maximum below the minimum is raised
/// to the minimum, a step below 1 counts by 1, and the value is kept within the bounds.
class NumberSteper : public WQLayer {
public:
    static inline const std::string VALUE_CHANGED = "valueChanged";
    /// Seconds between repeated steps while a button is held.
    static constexpr float kRepeatInterval = 0.15f;

    /// The stepper, built once, then init(value, minimum, maximum, step); autoreleased.
    static NumberSteper* create(int value = 1, int minimum = 1, int maximum = 99, int step = 1);
    ~NumberSteper() override;

    using WQLayer::init;
    /// Resets the value, the bounds and the step (nothing is built again), shows the value and
    /// updates the buttons.
    void init(int value, int minimum, int maximum, int step);

    [[nodiscard]] int getValue() const { return m_value; }
    [[nodiscard]] int getMinimum() const { return m_minimum; }
    [[nodiscard]] int getMaximum() const { return m_maximum; }
    /// Shows `value` (kept within the bounds) and updates the buttons.
    void setValue(int value);
    /// Minus enabled exactly when the value is above the minimum, plus when below the
    /// maximum; then checkValue().
    void updateBtnState();
    /// Brings the value within the bounds, then posts "valueChanged" (changed or not).
    void checkValue();
    /// Registers the buttons' press and release handlers.
    void initListeners();
    /// Removes them.
    void removeListeners();

    /// True while a held button repeats.
    [[nodiscard]] bool isRepeating() const { return m_repeating; }
    [[nodiscard]] WQButton* getPlusButton() const { return m_plus; }
    [[nodiscard]] WQButton* getMinusButton() const { return m_minus; }
    [[nodiscard]] WQLabel* getValueLabel() const { return m_label; }

    void wqviewinit() override;
    void onExit() override;

private:
    NumberSteper() = default;
    void onButtonDown(engine::Object* sender, engine::ControlEvents event);
    void onButtonUp(engine::Object* sender, engine::ControlEvents event);
    void onRepeat(float dt);
    void press(int direction);
    void stopRepeat();
    void applyButtonStates();
    void showValue();
    [[nodiscard]] WQButton* pressedButton() const;

    int m_value = 1;
    int m_minimum = 1;
    int m_maximum = 99;
    int m_step = 1;
    int m_direction = 1;
    bool m_repeating = false;
    WQButton* m_plus = nullptr;
    WQButton* m_minus = nullptr;
    WQScale9Image* m_box = nullptr;
    WQLabel* m_label = nullptr;
};
