#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/SceneDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/SceneFixture.h"
#include "support/TextTableFixture.h"

namespace widget_test {

/// A running scene with the widgets' sheets loaded and the echo text table ("tqd_243" reads
/// "[tqd_243]"), both outside the leak count.
class WidgetSceneTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        text_test::loadEchoTextTable();
        SceneTest::SetUp();
        for (const char* sheet : {"main", "card", "ctltest"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string("texture/") + sheet +
                                                                             ".plist");
        scene = runScene();
    }
    void TearDown() override {
        SceneTest::TearDown();
        text_test::unloadTextTable();
    }

    /// True when `node` is a sprite showing the sprite frame `frame`.
    static bool shows(engine::Node* node, const std::string& frame) {
        auto* sprite = engine::as<engine::Sprite>(node);
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        return sprite && wanted && sprite->isFrameDisplayed(wanted);
    }

    /// Saves the screen as build/screens/<name>.png (the folder made when missing); the path.
    static std::string saveScreen(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(ENGINE_DEFAULT_ASSET_ROOT).parent_path() / "screens";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / (name + ".png")).string();
        EXPECT_TRUE(engine::SceneDriver::saveScreenshot(path)) << path;
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        return path;
    }

    engine::Scene* scene = nullptr;
};

}  // namespace widget_test
