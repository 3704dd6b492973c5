/*
 * Finds the upright box around a transformed rectangle by mapping all four corners, since rotation
 * or skew can make any of them an extreme.
 */
#include "engine/scene/Geometry.h"

#include <algorithm>

namespace engine {

Rect AffineTransform::applyToRect(const Rect& r) const {
    const Point p[4] = {apply({r.x, r.y}), apply({r.getMaxX(), r.y}), apply({r.x, r.getMaxY()}),
                        apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    // A unit square at the origin turned by 90 degrees gives {-1, 0, 1, 1}.
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
