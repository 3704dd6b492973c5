// Courtship rows keep answering taps after the list moves them between its cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/WQEvent.h"
#include "data/UserZhaoQinInfo.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "pvp_social/QiangQinZhaoQinListUI.h"
#include "support/SceneFixture.h"
#include "ui/WQButton.h"

namespace {

// Collects the names of posted events in order of arrival, so a test can count how often a tap was
// heard.
class Heard : public engine::Object {
public:
    // Ends the registrations made by watch(), so a later post can't reach a destroyed observer.
    ~Heard() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    void watch(const std::string& name) {
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&Heard::onEvent), name);
    }
    void onEvent(engine::Object* object) {
        auto* event = engine::as<WQEvent>(object);
        // An object of another type is recorded as an empty name, so it still adds to the count.
        names.push_back(event ? event->getName() : "");
        // The receiver gives up the reference that came with the post, so the name must be read
        // before this.
        if (object) object->release();
    }
    std::vector<std::string> names;
};

class QiangQinRowsTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Loaded before a test creates a row, since the row is built from these frames.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/main.plist");
        scene = runScene();
    }
    engine::Scene* scene = nullptr;
};

// A scrolled list takes a row out of one cell and puts it into another: an exit and an entry.
TEST_F(QiangQinRowsTest, ANoticeRowMovedToAnotherCellStillPostsItsTap) {
    Heard heard;
    for (const std::string* name : {&QiangQinZhaoQinListItemUI::QIANGQIN, &QiangQinZhaoQinListItemUI::CHAKAN,
                                    &QiangQinZhaoQinListItemUI::CANYUZHONG})
        heard.watch(*name);
    QiangQinZhaoQinListItemUI* row = QiangQinZhaoQinListItemUI::create(UserZhaoQinInfo::create(), "");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->getButton(), nullptr);
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    scene->addChild(first);
    scene->addChild(second);
    first->addChild(row);
    // Removal drops the old parent's reference; this one keeps the row alive until the second cell
    // holds it.
    row->retain();
    row->removeFromParentAndCleanup(false);
    second->addChild(row);
    row->release();
    row->getButton()->sendActionsForControlEvents(engine::ControlEvent::kTouchUpInside);
    // Zero means the handler was lost on exit; two would mean that re-entry registered it twice.
    EXPECT_EQ(heard.names.size(), 1u) << "the tap after the move was lost";
}

}  // namespace
