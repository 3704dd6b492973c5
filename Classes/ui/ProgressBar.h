#pragma once

#include <string>

#include "ui/WQLayer.h"

class WQCallbackContainer;
class WQImage;
class WQLabel;

namespace engine {
class Action;
class ProgressTimer;
}  // namespace engine

/// A filling bar: background, a fill growing from the left, an optional front picture and an
/// optional text over them. The fill can tween to its value, first filling up whole a number
/// of times (an experience bar passing levels), and then calls its owner back.
///
/// The shown share is current / maximum, within 0 and 100 percent; a maximum of 0 or less
/// shows an empty bar.
class ProgressBar : public WQLayer {
public:
    /// The bar from the sprite frames `fill` and `background` and, unless empty, `front`
    /// (".png" completed), empty (0 percent). Autoreleased.
    static ProgressBar* create(const std::string& fill, const std::string& background, const std::string& front = "");
    ~ProgressBar() override;

    /// Shows current / maximum and then calls (target, selector) with `object` (retained while
    /// stored). When the pair equals the stored one nothing moves and the callback comes at
    /// once. Otherwise, animated: a tween of `duration` seconds from the present fill, first
    /// to 100 percent `fullPasses` times (each time starting again from 0), then to the value;
    /// the callback comes when the last tween ends. Not animated: the fill jumps and the
    /// callback comes at once. A new animated refresh replaces a running tween.
    void refresh(float current, float maximum, engine::Object* target = nullptr,
                 engine::SelCallFuncO selector = nullptr, float duration = 0, engine::Object* object = nullptr,
                 bool animated = false, int fullPasses = 0);
    /// A text over the bar, centred in the background's box; equal text does nothing.
    void setLabel(const std::string& text);

    [[nodiscard]] float getCurrentValue() const { return m_current; }
    [[nodiscard]] float getMaxValue() const { return m_maximum; }
    /// The fill's shown percentage.
    [[nodiscard]] float getPercentage() const;
    /// True while a tween runs.
    [[nodiscard]] bool isTweening() const { return m_tween != nullptr; }
    [[nodiscard]] engine::ProgressTimer* getFill() const { return m_fill; }
    /// The text label, or null before setLabel.
    [[nodiscard]] WQLabel* getLabel() const { return m_label; }

    /// current / maximum in percent, within 0..100; 0 for a maximum of 0 or less.
    [[nodiscard]] static float percentOf(float current, float maximum);

    void wqviewinit() override;

private:
    ProgressBar() = default;
    void startTween();
    void tweenEnded();
    void stopTween();

    std::string m_fillName;
    std::string m_backgroundName;
    std::string m_frontName;
    WQImage* m_background = nullptr;
    engine::ProgressTimer* m_fill = nullptr;
    WQImage* m_front = nullptr;
    WQLabel* m_label = nullptr;
    std::string m_labelText;
    float m_current = 0;
    float m_maximum = 0;
    float m_duration = 0;
    bool m_animated = false;
    int m_fullPasses = 0;
    engine::Action* m_tween = nullptr;
    WQCallbackContainer* m_callback = nullptr;
};
