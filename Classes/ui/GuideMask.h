#pragma once

#include <string>

#include "ui/WQLayer.h"

/// A tip step of the tutorial: a pointing animation over one spot. It draws nothing else and
/// covers the whole design screen: a touch that begins inside the hole posts
/// "GuideMask_click" (empty array) and is left to the controls below; every other touch is
/// claimed and swallowed.
class GuideMask : public WQLayer {
public:
    static inline const std::string click = "GuideMask_click";

    /// Autoreleased; the hole and the animation's place in design coordinates from the top-left.
    static GuideMask* create(int holeWidth, int holeHeight, int holeLeft, int holeTop, const std::string& pictureId,
                             const std::string& text, int animationX, int animationY);

    void wqviewinit() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    /// Takes the touch registration off (the tutorial does so as it removes the overlay).
    void endTouches();
    /// True when the design point (bottom-up) lies in the hole.
    [[nodiscard]] bool inHole(const engine::Point& point) const;

    [[nodiscard]] int getHoleLeft() const { return m_left; }
    [[nodiscard]] int getHoleTop() const { return m_top; }
    [[nodiscard]] int getHoleWidth() const { return m_width; }
    [[nodiscard]] int getHoleHeight() const { return m_height; }
    [[nodiscard]] const std::string& getText() const { return m_text; }

private:
    GuideMask() = default;
    void onMainSheet(engine::Object* path);

    int m_width = 0;
    int m_height = 0;
    int m_left = 0;
    int m_top = 0;
    std::string m_pictureId;
    std::string m_text;
    int m_animationX = 0;
    int m_animationY = 0;
    bool m_decorated = false;
    bool m_touchesEnded = false;
};
