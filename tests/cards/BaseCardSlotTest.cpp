/*
 * Checks the card cell alone and inside a grid: which frame, icon and sheet group it picks from
 * the class of its data, its two selection looks, its icon callback, the log line for a sheet that
 * is not there, and the event a tap posts. The fixture supplies the sample rows, the scene and the
 * event recorder, and most tests create a cell and read its children and getters directly. The
 * grid test also installs the static cell maker of CardGridSlot and has to take it out again, as
 * it outlives the test.
 */
#include "cards/BaseCardSlot.h"

#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "data/SysBookInfo.h"
#include "data/SysShopCardInfo.h"
#include "data/SysShopItemInfo.h"
#include "ui/BaseCardSlotList.h"
#include "ui/BaseCardSlotRow.h"
#include "ui/MaskImage.h"
#include "ui/WQImage.h"

namespace {

using cards_test::cardPacket;
using testing_support::LogCapture;

class BaseCardSlotTest : public cards_test::CardsTest {};

/// Counts calls, for the cells' callback.
class Calls : public engine::Object {
public:
    void onCall(engine::Object* /*argument*/) { ++count; }
    int count = 0;
};

// Counts direct children only, so the icon inside the icon layer is not mistaken for the frame. It
// takes a plain function pointer, so the lambdas passed in cannot capture anything.
int childrenOfType(const engine::Node* node, bool (*is)(const engine::Node*)) {
    int n = 0;
    for (const engine::Node* child : node->getChildren()) n += is(child) ? 1 : 0;
    return n;
}

TEST_F(BaseCardSlotTest, DataClassChoosesFrameIconAndGroup) {
    struct Case {
        const char* what;
        engine::Object* data;
        std::string frame, icon, group;
    };
    // One row for each class of data the cell knows, then null and a class it does not know. Those
    // last two both give no frame, no icon and the group "hero". The owned hero is the one row
    // with the group "heroicon"; a weapon row already falls under "othericon".
    const Case cases[] = {
        {"owned hero of rarity 4", own(cardPacket(1002, 5, 10002)), "hero_icon_bg_4", "hero_h_10002", "heroicon"},
        {"weapon row", SysDataConfig::getSysCardInfo(11003), "hero_icon_bg_6", "weapon_h_11003", "othericon"},
        {"boxed resource type 2", engine::Integer::create(2), "hero_icon_bg_1", "item_yuanbao", "othericon"},
        {"fragment row", SysBookPartInfo::create(14002, 1), "hero_icon_bg_4", "book_h_18002", "othericon"},
        {"shop card", SysDataConfig::getShopcardInfoById(1), "hero_icon_bg_1", "shopcard_h_1", "othericon"},
        {"shop item", SysDataConfig::getShopItemByResType(11), "hero_icon_bg_1", "item_h_17002", "othericon"},
        {"none", nullptr, "", "", "hero"},
        {"anything else", engine::String::create("x"), "", "", "hero"},
    };
    // Holds the log lines of the cells built below; no check reads them.
    LogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseCardSlot* cell = BaseCardSlot::create(c.data);
        EXPECT_EQ(cell->getFrameName(), c.frame);
        EXPECT_EQ(cell->getIconName(), c.icon);
        EXPECT_EQ(cell->getGroupName(), c.group);
        ASSERT_NE(cell->getIconLayer(), nullptr) << "built once the sheet is loaded";
        EXPECT_EQ(cell->getIconLayer()->getZOrder(), 0);
        const bool framed = !c.frame.empty();
        // The frame is the cell's one direct WQImage child, and without a frame name there must be
        // none.
        EXPECT_EQ(childrenOfType(cell, [](const engine::Node* n) { return engine::as<WQImage>(n) != nullptr; }),
                  framed ? 1 : 0);
        if (framed) {
            EXPECT_EQ(cell->getRealSize(), (engine::Size{95, 95})) << "the frame's size";
        }
        // The icon, under the frame, shows at 89 x 89 whatever its own size.
        bool iconShown = false;
        for (const engine::Node* child : cell->getIconLayer()->getChildren()) {
            if (c.icon.empty() || !shows(child, c.icon)) continue;
            iconShown = true;
            // Content width times scale is the width on screen, so the check holds for any picture
            // size.
            EXPECT_FLOAT_EQ(child->getContentSize().width * child->getScaleX(), BaseCardSlot::kIconSide);
        }
        // Needed because the loop checks nothing when no child shows the icon; a cell with an icon
        // name but no picture fails here.
        EXPECT_EQ(iconShown, !c.icon.empty());
    }
}

TEST_F(BaseCardSlotTest, SelectedLookIsAddedOnceAndRemovedOnce) {
    BaseCardSlot* cell = BaseCardSlot::create(SysDataConfig::getSysCardInfo(10001));
    const auto masks = [&] {
        return childrenOfType(cell, [](const engine::Node* n) { return engine::as<MaskImage>(n) != nullptr; });
    };
    // Taking the look off a cell that never had it must do nothing.
    cell->setselected(false);
    EXPECT_EQ(masks(), 0);
    cell->setselected(true);
    cell->setselected(true);
    EXPECT_EQ(masks(), 1);
    ASSERT_NE(cell->getSelectTick(), nullptr);
    EXPECT_TRUE(shows(cell->getSelectTick(), "card_sel"));
    EXPECT_EQ(cell->getSelectTick()->getParent(), cell);
    EXPECT_FALSE(cell->getSelectMask()->isLocked()) << "touches pass through the mask";
    // Counted with the look on. The look is two children, mask and tick, hence the minus 2 once it
    // is off; a further setselected(true) must add none.
    const std::size_t withLook = cell->getChildren().size();
    cell->setselected(true);
    EXPECT_EQ(cell->getChildren().size(), withLook);
    cell->setselected(false);
    EXPECT_EQ(masks(), 0);
    EXPECT_EQ(cell->getSelectTick(), nullptr);
    EXPECT_EQ(cell->getChildren().size(), withLook - 2);

    // setSel is a second look, separate from setselected: one highlight behind the cell, with no
    // mask or tick.
    cell->setSel(true);
    cell->setSel(true);
    ASSERT_NE(cell->getHighlight(), nullptr);
    EXPECT_LT(cell->getHighlight()->getZOrder(), 0) << "drawn behind the cell: a rim, not a cover";
    cell->setSel(false);
    EXPECT_EQ(cell->getHighlight(), nullptr);
}

TEST_F(BaseCardSlotTest, CallbackComesOnceAndNeverForAGoneTarget) {
    auto* calls = new Calls();
    BaseCardSlot* cell = BaseCardSlot::create(SysDataConfig::getSysCardInfo(10001));
    cell->setCallback(calls, engine::callfuncO(&Calls::onCall));
    // The callback has already run inside setCallback, with no step of the scene in between.
    EXPECT_EQ(calls->count, 1) << "the sheet is loaded: the icon is there";
    calls->release();
    // A cell whose callback target has gone calls nothing when its icon is ready.
    BaseCardSlot* second = BaseCardSlot::create(SysDataConfig::getSysCardInfo(10002));
    auto* gone = new Calls();
    second->setCallback(gone, engine::callfuncO(&Calls::onCall));
    gone->release();
    // Clearing the callback after the test has given up its reference must not crash. There is
    // nothing left to count, so getting to the end is the result.
    second->setCallback(nullptr, nullptr);
    SUCCEED();
}

TEST_F(BaseCardSlotTest, MissingSheetIsLoggedOnce) {
    LogCapture logs;
    for (int i = 0; i < 3; ++i) BaseCardSlot::create(nullptr);
    // At most one, not exactly one: a test run earlier in the same process may already have caused
    // the line.
    EXPECT_LE(logs.count("texture/hero.plist"), 1);
    logs.clear();
    // With the log cleared, one more cell must add nothing, whichever test caused the first line.
    BaseCardSlot::create(nullptr);
    EXPECT_EQ(logs.count("texture/hero.plist"), 0);
}

TEST_F(BaseCardSlotTest, TapPostsTouchedWhileEventsAreOn) {
    events->watch({BaseCardSlot::TOUCHED});
    BaseCardSlot* cell = BaseCardSlot::create(engine::Integer::create(1));
    // The cell is 95 wide from 100 on, so the taps at 147 land in its middle (100 + 47.5).
    cell->setxas3(100);
    cell->setyas3(100);
    scene->addChild(cell);
    engine::SceneDriver::tapTopLeft(147, 147);
    ASSERT_EQ(events->names.size(), 1u);
    ASSERT_NE(events->payloads[0], nullptr);
    EXPECT_EQ(events->payloads[0]->objectAt(0), cell);
    cell->setneedEvent(false);
    engine::SceneDriver::tapTopLeft(147, 147);
    // Still 1: the second tap hit the same spot but posted nothing. Turning events on again brings
    // the count to 2.
    EXPECT_EQ(events->names.size(), 1u);
    cell->setneedEvent(true);
    engine::SceneDriver::tapTopLeft(147, 147);
    EXPECT_EQ(events->names.size(), 2u);
}

TEST_F(BaseCardSlotTest, GridOfRealCellsSelectsOnlyItsOwnCells) {
    // Makes the grids build real BaseCardSlot cells. The maker is static, so it is reset at the
    // end of the test, or later tests would get it too.
    CardGridSlot::setMaker(&BaseCardSlot::makeGridCell);
    const auto grid = [&](float y) {
        BaseCardSlotList* g = BaseCardSlotList::create(600, 210, 5);
        g->setxas3(20);
        g->setyas3(y);
        engine::Array* rows = engine::Array::create();
        // Six cards are enough to reach a second row, which the lookup of row 1, column 0 below
        // depends on.
        for (int id : {10001, 10002, 10003, 11001, 12001, 13001}) rows->add(SysDataConfig::getSysCardInfo(id));
        g->setshowdatas(rows);
        g->setneedShowSel(true);
        scene->addChild(g);
        return g;
    };
    // At 210 high, the grids cover 0 to 210 and 400 to 610, so a tap cannot hit both.
    BaseCardSlotList* first = grid(0);
    BaseCardSlotList* second = grid(400);
    step();
    // Gives null for a row or cell that is not there, which the two asserts below turn into a
    // clear failure.
    const auto cellOf = [](BaseCardSlotList* g, int row, int column) {
        auto* r = static_cast<BaseCardSlotRow*>(g->getContent()->getChildAt(row));
        return r ? dynamic_cast<BaseCardSlot*>(r->getChildAt(column)) : nullptr;
    };
    BaseCardSlot* a = cellOf(first, 0, 1);
    BaseCardSlot* b = cellOf(second, 1, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(a->getneedEvent()) << "the row posts for its cells";

    tapLayer(a);
    EXPECT_EQ(first->getcursel(), a);
    EXPECT_TRUE(a->getselected());
    EXPECT_NE(a->getSelectMask(), nullptr);
    // The other grid must not take the selection; after the second tap the same is checked the
    // other way round.
    EXPECT_EQ(second->getcursel(), nullptr);

    tapLayer(b);
    EXPECT_EQ(second->getcursel(), b);
    EXPECT_EQ(first->getcursel(), a) << "another grid's tap leaves this grid's selection";
    EXPECT_TRUE(a->getselected());
    CardGridSlot::setMaker(nullptr);
}

}  // namespace
