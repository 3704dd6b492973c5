/*
 * Limits the drawing of a node and its children to a rectangle by pushing a clip before
 * Node::visit and popping it afterwards.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/platform/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    node->init();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

ClippingNode::~ClippingNode() { safeRelease(m_stencil); }

void ClippingNode::setStencil(Node* stencil) { assignRetained(m_stencil, stencil); }

Rect ClippingNode::getClippingRect() const {
    if (m_stencil) return m_stencil->getBoundingBox();
    const Size& size = getContentSize();
    return {0, 0, size.width, size.height};
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToPixel) {
    // Leaving before the push keeps pushes and pops paired.
    if (!Node::isVisible()) return;  // the own flag, as Node::visit reads it
    const AffineTransform toPixel = parentToPixel * nodeToParentTransform();
    // The rectangle is in this node's space, hence toPixel, while Node::visit takes the parent's
    // transform. A rotated node clips to the bounding box of its turned rectangle.
    renderer.pushClip(toPixel.applyToRect(getClippingRect()));
    Node::visit(renderer, parentToPixel);
    renderer.popClip();
}

}  // namespace engine
