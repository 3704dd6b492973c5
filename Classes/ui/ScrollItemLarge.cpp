/*
 * Creates list rows and fits one with a stretched background on request; a row whose frame is
 * missing simply stays without it.
 */
#include "ui/ScrollItemLarge.h"

#include "engine/base/Log.h"
#include "ui/WQScale9Image.h"

ScrollItemLarge* ScrollItemLarge::create() { return finishCreate(new ScrollItemLarge()); }

void ScrollItemLarge::createBG(float width, float height) {
    WQScale9Image* background = WQScale9Image::createWithTexture(BACKGROUND_FRAME, width, height);
    if (!background) {
        engine::log("ScrollItemLarge: no row background %s", BACKGROUND_FRAME.c_str());
        return;
    }
    background->setxas3(0.0f);
    background->setyas3(0.0f);
    addChild(background);
    // Set only after addChild, so the layer already owns the image.
    m_background = background;
}
