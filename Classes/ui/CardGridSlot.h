#pragma once

#include <string>

#include "engine/base/Object.h"

class WQLayer;

/// What the card grids need of the cell that shows one card. The card slot widget implements
/// it (next to its `WQLayer` base) and installs its maker with `CardGridSlot::setMaker`; until
/// a maker is installed, grid rows build no cells.
class CardGridSlot {
public:
    /// Posted as a `WQEvent` carrying [the cell] when a cell of a grid is tapped.
    static inline const std::string TOUCHED = "BaseCardSlot.TOUCHED";
    /// Width of one cell in a grid row.
    static constexpr float kWidth = 95.0f;

    /// Makes the autoreleased cell of one card (any object a grid is given), or null.
    using Maker = WQLayer* (*)(engine::Object* card);

    virtual ~CardGridSlot() = default;
    /// Selected look on or off; repeating a state changes nothing.
    virtual void setselected(bool selected) = 0;
    [[nodiscard]] virtual bool getselected() const = 0;
    /// Whether the cell posts TOUCHED itself; grid rows switch it off and post for it.
    virtual void setneedEvent(bool needEvent) = 0;

    /// Installs the maker the grid rows use (null removes it).
    static void setMaker(Maker maker) { s_maker = maker; }
    [[nodiscard]] static Maker getMaker() { return s_maker; }

private:
    static inline Maker s_maker = nullptr;
};
