// The list rows of the friends and courtship screens lie on their "scale_bg_6" plate.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/HaojiyouRewardInfo.h"
#include "data/SysShopItemInfo.h"
#include "data/UserSimpleInfo.h"
#include "data/UserWaQiangJiaoCanYuZheInfo.h"
#include "data/UserXiaLvListDataInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "pvp_social/HaojiyouUI.h"
#include "pvp_social/QiangQinBars.h"
#include "pvp_social/QiangQinCanYuZheListUI.h"
#include "pvp_social/QiangQinWaQiangJiaoUI.h"
#include "pvp_social/QiangQinXiaLvListUI.h"
#include "pvp_social/QiangQinZhaoQinListUI.h"
#include "pvp_social/SendFlowerUI.h"
#include "pvp_social/ShejiaoListUI.h"
#include "support/SceneFixture.h"
#include "ui/WQScale9Image.h"

namespace {

// Loads the sprite frames before a row is built, because the rows look up their plate image by
// name, and gives each test a running scene to hang the rows in.
class RowPlatesTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/main.plist");
        scene = runScene();
    }
    engine::Scene* scene = nullptr;
};

// A 9-slice is not placed by its creation: one added without a place hangs its centre on the
// row's bottom-left corner, 960 below the row's top, and the list never shows it.
TEST_F(RowPlatesTest, EachRowsPlateHasItsTopLeftCornerOnTheRows) {
    // Holds a function instead of a finished row, so each row is built only when its turn comes in
    // the loop.
    struct Case {
        const char* row;
        std::function<WQLayer*()> make;
    };
    // Rows are built with null or blank records, so the list also requires that each can be
    // created without real data.
    const Case cases[] = {
        {"notice", [] { return QiangQinZhaoQinListItemUI::create(nullptr, ""); }},
        {"no notice", [] { return QiangQinZhaoQinListEmptyItemUI::create(); }},
        {"participant", [] { return QiangQinCanYuZheListItemUI::create(nullptr, 1); }},
        {"no participant", [] { return QiangQinCanYuZheListEmptyItemUI::create(); }},
        {"couple", [] { return QiangQinXiaLvListItemUI::create(UserXiaLvListDataInfo::create(), ""); }},
        {"poaching rival",
         [] { return QiangQinWaQiangJiaoCanYuZheListItemUI::create(UserWaQiangJiaoCanYuZheInfo::create(), 1); }},
        {"pager", [] { return QiangQinShowMoreUI::create("scale_bg_6", "1/2", 596, 134); }},
        {"friend",
         [] {
             // This row type is made in two steps; initShow() receives the data and must run
             // before the plate is looked for.
             ShejiaoListGridUI* row = ShejiaoListGridUI::create();
             row->initShow(0, 0, UserSimpleInfo::create(), "");
             return row;
         }},
        {"no friend",
         [] {
             ShejiaoListGridUI* row = ShejiaoListGridUI::create();
             // A null player goes together with mode 2 here.
             row->initShow(0, 2, nullptr, "");
             return row;
         }},
        {"buddy reward", [] { return HaojiyouRewardItem::create(HaojiyouRewardInfo::create()); }},
        {"flower", [] { return FlowerRow::create(SysShopItemInfo::create(), 0, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        WQLayer* row = c.make();
        ASSERT_NE(row, nullptr);
        scene->addChild(row);
        WQScale9Image* plate = nullptr;
        // Takes the first 9-slice among the row's direct children. A failed cast writes null back
        // to plate, so when no child matches, the assertion after the loop sees null and not an
        // earlier child.
        for (engine::Node* child : row->getChildren())
            if ((plate = dynamic_cast<WQScale9Image*>(child))) break;
        ASSERT_NE(plate, nullptr) << "no plate";
        // Zero on both axes puts the plate's top left corner on the row's own.
        EXPECT_EQ(plate->getxas3(), 0);
        EXPECT_EQ(plate->getyas3(), 0);
        // Takes the row out again so that the next one is checked in a scene without it.
        row->removeFromParent();
    }
}

}  // namespace
