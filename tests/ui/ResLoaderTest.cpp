/*
 * Checks that a group name such as "main" becomes the sheet "texture/main.plist", that the sheet
 * is read during the call, and that completion is reported. With a callback the report goes to its
 * target; without one a notification carries the completion object. ChainLoader plays both
 * receivers and starts the next group from inside the callback. Loaded frames land in the shared
 * SpriteFrameCache, where the picture and size lookups find them.
 */
#include "ui/ResLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/SceneFixture.h"
#include "ui/OldTextureChanger.h"
#include "ui/WQImage.h"

using testing_support::LogCapture;
using testing_support::SceneTest;

namespace {

/// Loads a list of groups one after another from its own callback, as the login screen does.
class ChainLoader : public engine::Object {
public:
    explicit ChainLoader(std::vector<std::string> groups) : m_groups(std::move(groups)) {
        // The loader is retained for as long as the chain lives and released in the destructor.
        m_loader = ResLoader::create();
        m_loader->retain();
    }
    ~ChainLoader() override { engine::safeRelease(m_loader); }
    void start() { next(); }
    void onLoaded(engine::Object* path) {
        auto* text = engine::as<engine::String>(path);
        reported.push_back(text ? text->getString() : "<none>");
        // This runs inside the loader's own load(), so next() enters load() again on the same
        // loader before the outer call has returned.
        next();
    }
    void onNotified(engine::Object* object) { notified.push_back(object); }
    std::vector<std::string> reported;
    std::vector<engine::Object*> notified;
    ResLoader* loader() const { return m_loader; }

private:
    void next() {
        if (m_index >= m_groups.size()) return;
        // The index moves on before load() is entered. The nested callback therefore finds the
        // following group and does not load the same one for ever.
        m_loader->load(m_groups[m_index++], this, engine::callfuncO(&ChainLoader::onLoaded));
    }
    std::vector<std::string> m_groups;
    std::size_t m_index = 0;
    ResLoader* m_loader = nullptr;
};

class ResLoaderTest : public SceneTest {};

TEST_F(ResLoaderTest, AChainOfGroupsLoadsInsideTheFirstCall) {
    auto* chain = new ChainLoader({"uitest", "main", "uitest"});
    chain->start();
    // All three reported before start() returned, the repeated group too.
    EXPECT_EQ(chain->reported,
              (std::vector<std::string>{"texture/uitest.plist", "texture/main.plist", "texture/uitest.plist"}));
    auto* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_TRUE(frames->isSheetLoaded("texture/uitest.plist"));
    EXPECT_TRUE(frames->hasSpriteFrame("uitest_icon.png"));
    EXPECT_TRUE(frames->hasSpriteFrame(WQImage::PLACEHOLDER_FRAME));
    EXPECT_EQ(chain->loader()->getPath(), "texture/uitest.plist");
    // The chain came from new, so the test owns its one reference and gives it back by hand.
    chain->release();
}

TEST_F(ResLoaderTest, ASheetIsLoadedOnce) {
    ResLoader* loader = ResLoader::create();
    auto* frames = engine::SpriteFrameCache::getInstance();
    loader->load("uitest", nullptr);
    const std::size_t count = frames->frameCount();
    // A frame changed by hand survives a second load of its sheet: nothing was reloaded.
    frames->removeSpriteFrameByName("uitest_bar.png");
    loader->load("uitest", nullptr);
    // A reload would have put the removed frame back and restored the full count.
    EXPECT_EQ(frames->frameCount(), count - 1);
    EXPECT_FALSE(frames->hasSpriteFrame("uitest_bar.png"));
}

TEST_F(ResLoaderTest, WithoutACallbackItPostsTheCompletionObject) {
    auto* chain = new ChainLoader({});
    engine::NotificationCenter::getInstance()->addObserver(chain, engine::callfuncO(&ChainLoader::onNotified),
                                                           ResLoader::RES_LOAD_COMPLETE);
    engine::Object* marker = engine::Integer::create(5);
    ResLoader* loader = ResLoader::create();
    loader->load("uitest", marker);
    ASSERT_EQ(chain->notified.size(), 1u);
    EXPECT_EQ(chain->notified[0], marker);
    // Only the test's view of the object counts here: one reference before the load and still one
    // after it.
    EXPECT_EQ(marker->retainCount(), 1u);  // not retained by the loader
    engine::NotificationCenter::getInstance()->removeAllObservers(chain);
    chain->release();
}

TEST_F(ResLoaderTest, MissingSheetsAndFramesAreLoggedAndStillReported) {
    LogCapture logs;
    auto* chain = new ChainLoader({"nosuchgroup", "../config", ""});
    chain->start();
    EXPECT_EQ(chain->reported.size(), 3u);
    EXPECT_TRUE(logs.contains("texture/nosuchgroup.plist"));
    // The path with ".." and the empty name are refused. "nosuchgroup" is a valid name, so it is
    // tried and logged as a missing sheet instead. All three are still reported, or the chain
    // would stop at the first failure.
    EXPECT_EQ(logs.count("ResLoader: refused sheet group"), 2);
    chain->release();

    // A picture of a frame no sheet holds: none, and the missing name is in the log.
    logs.clear();
    EXPECT_EQ(WQImage::create("uitest_nothere"), nullptr);
    EXPECT_TRUE(logs.contains("uitest_nothere.png"));
    EXPECT_EQ(OldTextureChanger::getTextSize("uitest_nothere.png"), (engine::Size{0, 0}));

    // A callback whose target is gone is dropped, not turned into a notification.
    auto* gone = new ChainLoader({});
    auto* watcher = new ChainLoader({});
    engine::NotificationCenter::getInstance()->addObserver(watcher, engine::callfuncO(&ChainLoader::onNotified),
                                                           ResLoader::RES_LOAD_COMPLETE);
    ResLoader* loader = ResLoader::create();
    loader->setCallBackFunc(gone, engine::callfuncO(&ChainLoader::onLoaded), nullptr);
    // Drops the only reference, so the target is gone before the load starts. The watcher is there
    // to notice a notification posted in its place.
    gone->release();
    loader->startLoad("uitest");
    EXPECT_TRUE(watcher->notified.empty());
    engine::NotificationCenter::getInstance()->removeAllObservers(watcher);
    watcher->release();
}

TEST_F(ResLoaderTest, PictureSizesComeFromFramesAndFiles) {
    ResLoader::create()->load("uitest", nullptr);
    EXPECT_EQ(OldTextureChanger::getTextSize("uitest_icon_small.png"), (engine::Size{64, 48}));
    // This name is a file path, not a frame name, so the size has to come from the picture file.
    EXPECT_EQ(OldTextureChanger::getTextSize("texture/uitest.png").width > 0, true);
}

}  // namespace
