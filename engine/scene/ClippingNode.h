#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Draws its children only inside a rectangle: the bounding box of the stencil node's
/// content (the stencil is placed in this node's space and not drawn), or this node's own
/// content box when there is no stencil. Clipping affects drawing only, not touches.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    [[nodiscard]] Node* getStencil() const { return m_stencil; }
    /// The clipping rectangle in this node's space.
    [[nodiscard]] Rect getClippingRect() const;

    void visit(Renderer& renderer, const AffineTransform& parentToPixel) override;

private:
    Node* m_stencil = nullptr;
};

}  // namespace engine
