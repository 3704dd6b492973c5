/*
 * Turns the back key into a host dialog; nothing is closed here.
 */
#include "core/ExitLayer.h"

#include "core/HostBridge.h"
#include "core/TextManager.h"
#include "engine/base/Log.h"

ExitLayer* ExitLayer::create() {
    auto* layer = new ExitLayer();
    if (!layer->init()) {
        // Drops the reference from `new`, since the layer has not yet been handed to the
        // autorelease pool.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ExitLayer::init() {
    if (!engine::Layer::init()) return false;
    engine::log("ExitLayer::init");
    // Without this the layer would not receive `keyBackClicked`.
    setKeypadEnabled(true);
    return true;
}

void ExitLayer::keyBackClicked() {
    engine::log("Android- KeyBackClicked!");
    const TextManager* texts = TextManager::getInstance();
    HostCalls::showTipDialog(texts->getTextByTid(EXIT_TITLE_TID), texts->getTextByTid(EXIT_MESSAGE_TID));
}
