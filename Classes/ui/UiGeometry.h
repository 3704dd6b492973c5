#pragma once

#include <cstdint>

#include "core/DesignSize.h"
#include "engine/scene/Node.h"

/// The placement and visibility rules that every widget shares.
namespace ui_geometry {

// as3 y is measured down from a layer's local top edge at the design height.

/// Own visible flag and every ancestor's, up to the root.
[[nodiscard]] inline bool visibleUpTheChain(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->getParent())
        if (!n->engine::Node::isVisible()) return false;
    return true;
}

/// Opacity of an alpha fraction: f x 255, truncated, low 8 bits.
[[nodiscard]] inline std::uint8_t alphaToOpacity(float alpha) {
    return static_cast<std::uint8_t>(static_cast<int>(alpha * 255.0f) & 0xff);
}

/// In the parent's space: origin = position - anchor x content size, size = content size.
[[nodiscard]] inline engine::Rect rectInParent(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    const engine::Point& anchor = node.getAnchorPoint();
    return {node.getPositionX() - anchor.x * size.width, node.getPositionY() - anchor.y * size.height, size.width,
            size.height};
}

/// A centred box of `width` x `height` whose top-left corner goes to as3 x / y.
[[nodiscard]] inline float centredPositionX(float x, float width) { return x + width / 2.0f; }
[[nodiscard]] inline float centredPositionY(float y, float height) { return design_size::kHeight - y - height / 2.0f; }
/// The as3 x / y of the top-left corner of a centred box at position x / y.
[[nodiscard]] inline float centredAs3X(float positionX, float width) { return positionX - width / 2.0f; }
[[nodiscard]] inline float centredAs3Y(float positionY, float height) {
    return design_size::kHeight - positionY - height / 2.0f;
}

/// True when the design point lies in the box of the node's content size centred on its
/// anchor (edges included): the picture itself for the default centre anchor.
[[nodiscard]] inline bool inCentredBox(const engine::Node& node, const engine::Point& point) {
    const engine::Point local = node.convertToNodeSpaceAR(point);
    const engine::Size& size = node.getContentSize();
    return local.x >= -size.width / 2 && local.x <= size.width / 2 && local.y >= -size.height / 2 &&
           local.y <= size.height / 2;
}

}  // namespace ui_geometry
