#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// A layer filled with one colour (its colour and opacity); the colour does not tint its
/// children.
class LayerColor : public Layer {
public:
    /// Design-sized.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& nodeToPixel) override;
};

}  // namespace engine
