#pragma once

#include "engine/base/Object.h"
#include "engine/scene/Geometry.h"

namespace engine {

/// One finger (or the mouse) on the screen, from its began to its end, in design points
/// with the origin at the bottom-left.
class Touch : public Object {
public:
    explicit Touch(int id, const Point& location)
        : m_id(id), m_start(location), m_previous(location), m_location(location) {}

    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] const Point& getLocation() const { return m_location; }
    [[nodiscard]] const Point& getPreviousLocation() const { return m_previous; }
    /// Where the touch began.
    [[nodiscard]] const Point& getStartLocation() const { return m_start; }
    /// Movement since the previous location.
    [[nodiscard]] Point getDelta() const { return m_location - m_previous; }

    /// Moves the touch (the dispatcher does it).
    void moveTo(const Point& location) {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id;
    Point m_start;
    Point m_previous;
    Point m_location;
};

}  // namespace engine
