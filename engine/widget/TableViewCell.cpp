/*
 * Builds a cell in two steps: deleted if init() fails, otherwise handed to the autorelease pool.
 */
#include "engine/widget/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->ignoreAnchorPointForPosition(true);
    cell->setAnchorPoint({0, 0});
    cell->autorelease();
    return cell;
}

}  // namespace engine
