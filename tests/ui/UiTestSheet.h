#pragma once

#include "engine/scene/SpriteFrameCache.h"

namespace ui_testing {

/// Loads the generated test sheet and the sheet holding the web-picture placeholder.
inline void loadTestSheet() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/uitest.plist");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/main.plist");
}

}  // namespace ui_testing
