#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// One place of a table view: a plain node that knows the index it shows. The table
/// positions it by its bottom-left corner.
class TableViewCell : public Node {
public:
    static constexpr unsigned int kInvalidIndex = static_cast<unsigned int>(-1);

    /// An empty cell, autoreleased.
    static TableViewCell* create();

    [[nodiscard]] unsigned int getIdx() const { return m_index; }
    void setIdx(unsigned int index) { m_index = index; }
    /// Forgets the index (the table does it when the cell is recycled).
    void reset() { m_index = kInvalidIndex; }

protected:
    TableViewCell() = default;

private:
    unsigned int m_index = kInvalidIndex;
};

}  // namespace engine
