/*
 * Draws a node's content box as a single untextured quad. The fill has no state of its own:
 * initWithColor splits the RGBA value into the node's colour and opacity, and draw reads back the
 * displayed values, which include what the parent hands down.
 */
#include "engine/scene/LayerColor.h"

#include "engine/platform/Director.h"
#include "engine/scene/Quad.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    const Size design = Director::getInstance()->getDesignSize();
    return create(color, design.width, design.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Must follow Layer::init, which sets the design size.
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToPixel) {
    const std::uint8_t opacity = getDisplayedOpacity();
    const Size& size = getContentSize();
    // An empty box or zero opacity would show nothing, so no quad is sent.
    if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
    Vertex quad[4];
    fillQuad(quad, nodeToPixel, {0, 0, size.width, size.height}, drawColor(getDisplayedColor(), opacity), {});
    renderer.drawQuad(nullptr, quad);
}

}  // namespace engine
