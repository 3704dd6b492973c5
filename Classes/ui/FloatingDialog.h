#pragma once

#include <string>

#include "ui/WQLayer.h"

class WQCallbackContainer;
class WQLabel;
class WQScale9Image;

/// The short message that rises and disappears, opened by the dialog hub: a text on a
/// stretched dark background. It stays for its stay time once started, then posts
/// "floatingEnd" with itself as the object; the hub runs its callback and removes it.
///
/// Unlike other panels it is anchored at its centre and as big as its background, so the
/// hub places it by its centre.
class FloatingDialog : public WQLayer {
public:
    static inline const std::string FLOATING_END = "floatingEnd";
    static inline const std::string BACKGROUND_FRAME = "scale_bg_7.png";
    static constexpr float kDefaultStayTime = 1.5f;

    /// A toast showing `text`, staying 1.5 s. Autoreleased.
    static FloatingDialog* create(const std::string& text);
    ~FloatingDialog() override;

    void wqviewinit() override;

    /// Replaces the callback: (target, selector) called with `object` (retained until then)
    /// when the toast ends. The target is held weakly.
    void setCallback(engine::Object* target, engine::SelCallFuncO selector, engine::Object* object = nullptr);
    /// Calls the stored callback once with its object, then forgets both; nothing without one.
    void useCallback();
    /// Posts "floatingEnd" once, the stay time from now (while on stage).
    void startSuspend();

    void setStayTime(float seconds) { m_stayTime = seconds; }
    [[nodiscard]] float getStayTime() const { return m_stayTime; }
    [[nodiscard]] const std::string& getText() const { return m_text; }
    [[nodiscard]] WQLabel* getLabel() const { return m_label; }
    /// The background, or null when its frame is not loaded.
    [[nodiscard]] WQScale9Image* getBackground() const { return m_background; }

    /// Size of the background behind a text of `textSize`: 40 points of room left and right
    /// and 14 above and below, and at least 284 x 50.
    [[nodiscard]] static engine::Size backgroundSize(const engine::Size& textSize);

private:
    FloatingDialog();
    void suspendEnd(float dt);

    std::string m_text;
    float m_stayTime = kDefaultStayTime;
    WQCallbackContainer* m_callback = nullptr;
    WQLabel* m_label = nullptr;
    WQScale9Image* m_background = nullptr;
};
