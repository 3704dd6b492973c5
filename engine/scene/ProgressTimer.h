#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

/// How a progress timer reveals its sprite: a bar grows along one or both axes.
enum class ProgressTimerType { Bar };

/// Shows part of a sprite, as much as its percentage says: a filling bar.
///
/// Bar geometry, per axis, in fractions of the sprite: the change rate (0..1) is how much of
/// that axis the percentage governs (1: all of it, 0: none; always shown whole), and the
/// midpoint (0..1) is where the bar grows from (0: the left or bottom edge, 1: the right or
/// top edge, 0.5: both ways from the middle). A bar filling from the left has midpoint
/// (0, y) and change rate (1, 0). The sprite's colour and opacity are shown with the
/// timer's own. Content size = the sprite's; anchored at its centre.
class ProgressTimer : public Node {
public:
    /// A timer over `sprite` (retained; not a child) at 0 percent; null for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    void setSprite(Sprite* sprite);
    [[nodiscard]] Sprite* getSprite() const { return m_sprite; }
    void setType(ProgressTimerType type) { m_type = type; }
    [[nodiscard]] ProgressTimerType getType() const { return m_type; }
    /// Clamped to 0..100.
    void setPercentage(float percentage);
    [[nodiscard]] float getPercentage() const { return m_percentage; }
    /// Each coordinate clamped to 0..1.
    void setMidpoint(const Point& midpoint);
    [[nodiscard]] const Point& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Point& rate);
    [[nodiscard]] const Point& getBarChangeRate() const { return m_rate; }

    /// The shown part of the content box, in node points.
    [[nodiscard]] Rect getShownRect() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToPixel) override;

private:
    ProgressTimer() = default;

    Sprite* m_sprite = nullptr;
    ProgressTimerType m_type = ProgressTimerType::Bar;
    float m_percentage = 0;
    Point m_midpoint{0.5f, 0.5f};
    Point m_rate{1, 1};
};

/// Runs a progress timer's percentage from one value to another, linearly.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    /// Only a ProgressTimer target moves; any other node is left alone.
    void update(float t) override;

private:
    ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), m_from(from), m_to(to) {}
    float m_from;
    float m_to;
};

}  // namespace engine
