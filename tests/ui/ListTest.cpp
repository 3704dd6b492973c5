/*
 * Builds lists, rows and page switchers in a running scene, then checks them through simulated
 * touches, scroll offsets and world positions. `ListTest` supplies the scene, a `TapRecorder` as
 * tap target, and `verticalList()`, which leaves its rows in `rows` for the test to compare with.
 * Positions are mostly given from the top left, while table offsets run from a negative minimum at
 * the first row up to 0 at the last. Scrolls that animate need `settle()` before their offset is
 * read. Objects come from `create()` without a lasting hold, so a test that uses one after its
 * owner lets go retains it first.
 */
#include "ui/List.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/Director.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widget/TableViewCell.h"
#include "support/SceneFixture.h"
#include "ui/ListItem.h"
#include "ui/MaskImage.h"
#include "ui/PageSplitUI.h"
#include "ui/ShowMoreUI.h"
#include "ui/UiTestSheet.h"
#include "ui/VerticalListUI.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

using engine::Array;
using engine::Point;
using engine::SceneDriver;
using engine::Size;

namespace {

/// Remembers the rows a list reports as tapped.
class TapRecorder : public engine::Object {
public:
    // The cast is needed because `autorelease()` hands back a base pointer. The caller gets no
    // lasting reference, which is why `SetUp` retains the recorder.
    static TapRecorder* create() { return static_cast<TapRecorder*>((new TapRecorder())->autorelease()); }
    void onRow(engine::Object* row) { rows.push_back(row); }
    // Plain pointers that are not retained, so they serve for comparing identity and are not to be
    // dereferenced once a row may be gone.
    std::vector<engine::Object*> rows;
};

/// A list row that counts its refreshes.
class CountingItem : public ListItem {
public:
    static CountingItem* create() { return finishCreate(new CountingItem()); }
    // Replaces the base behaviour without calling it, so the counter shows exactly how often the
    // owner asked this row to refresh.
    void refresh() override { ++refreshes; }
    int refreshes = 0;
};

// Makes `count` plain layers named row0, row1 and so on. The array is handed back unretained: a
// test that needs it after its list drops it must retain it.
Array* layerRows(int count) {
    Array* rows = Array::create();
    for (int i = 0; i < count; ++i) {
        WQLayer* row = WQLayer::create();
        row->setName("row" + std::to_string(i));
        rows->add(row);
    }
    return rows;
}

class ListTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ui_testing::loadTestSheet();
        scene = runScene();
        recorder = TapRecorder::create();
        // Balanced by `safeRelease` in `TearDown`. Without this hold the recorder could go at the
        // end of a frame while lists still report to it.
        recorder->retain();
    }
    void TearDown() override {
        engine::safeRelease(recorder);
        SceneTest::TearDown();
    }

    /// A vertical list of `count` rows 100 high in a view 200 x 300 at as3 (20, 100).
    List* verticalList(int count, bool bounce = true) {
        // Overwrites the fixture's `rows`, so a second call in one test loses sight of the first
        // list's rows.
        rows = layerRows(count);
        // The recorder is the list's own tap target here, so a tap arrives as the row object
        // itself. The `false` before `bounce` makes the list vertical.
        List* list = List::create(rows, 200, 300, 0, 0, {200, 100}, recorder, engine::callfuncO(&TapRecorder::onRow),
                                  false, bounce);
        list->setxas3(20);
        list->setyas3(100);
        scene->addChild(list);
        return list;
    }
    // Reads the one coordinate that scrolls: x when `gethengxiang()` is true, otherwise y. It
    // needs a list still on stage, since `getTable()` is null after the list has left.
    static float offsetAlong(const List* list) {
        const Point offset = list->getTable()->getContentOffset();
        return list->gethengxiang() ? offset.x : offset.y;
    }
    /// Lets an animated scroll finish.
    static void settle() { engine::Director::getInstance()->advance(0.5); }

    engine::Scene* scene = nullptr;
    TapRecorder* recorder = nullptr;
    // Borrowed from the latest `verticalList()` call; the fixture neither retains nor releases it.
    Array* rows = nullptr;
};

// Each case puts a list at `from`, makes one step and compares the resting offset. `lift()`
// subtracts a cell and `right()` adds one, so -650 lifted would be -750 and is held at -700, while
// -50 moved right would be 50 and is held at 0. From -350.5 the step starts at -350 and ends at
// -250.
TEST_F(ListTest, PagingOneCellAtATimeStaysWithinTheContent) {
    struct Case {
        bool horizontal;
        float from;
        bool lift;  // else right()
        float expected;
    };
    // Ten cells of 100 in a view of 300: the content rests between -700 and 0.
    const Case cases[] = {
        {false, -700, true, -700},                                  // lift at the end: clamped to 300 - 1000
        {false, -700, false, -600}, {false, -50, false, 0},         // right never goes past the start
        {false, -350, true, -450},  {false, -350.5f, false, -250},  // the integer part of the offset counts
        {true, 0, true, -100},      {true, -650, true, -700},      {true, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.horizontal ? "horizontal" : "vertical") + " from " + std::to_string(c.from) +
                     (c.lift ? " lift" : " right"));
        // Cells are 100 x 100 and the view is square, so the same numbers hold for both
        // directions.
        List* list = List::create(layerRows(10), 300, 300, 0, 0, {100, 100}, nullptr, nullptr, c.horizontal, true);
        scene->addChild(list);
        EXPECT_EQ(list->getSpace(), 1000);
        // Jumps without animation, so the offset can be asserted at once. The ASSERT stops the
        // test if the start is wrong, as the step's result would then mean nothing.
        list->autoGo(c.from, false);
        ASSERT_EQ(offsetAlong(list), c.from);
        c.lift ? list->lift() : list->right();
        settle();
        EXPECT_EQ(offsetAlong(list), c.expected);
        // Takes the list off the scene so that the lists of successive cases do not pile up.
        list->removeFromParent();
    }
}

TEST_F(ListTest, AVerticalListShowsItsFirstRowAtTheTopFromItsTopLeftCorner) {
    List* list = verticalList(10);
    // Ten rows of 100 make 1000 of content, and 300 - 1000 = -700 lines up the content's top edge
    // with the view's.
    EXPECT_EQ(offsetAlong(list), -700) << "index 0 at the top";
    EXPECT_FALSE(list->gethengxiang());
    // The visible area hangs from the list's corner: row 0's top-left is the list's.
    auto* row0 = static_cast<WQLayer*>(rows->objectAt(0));
    // A layer's local point (0, 960) is its top-left corner, so this compares corners and not
    // origins.
    EXPECT_EQ(row0->convertToWorldSpace({0, 960}), SceneDriver::fromTopLeft(20, 100));
    EXPECT_EQ(static_cast<WQLayer*>(rows->objectAt(2))->convertToWorldSpace({0, 960}),
              SceneDriver::fromTopLeft(20, 300));
    // The view is exactly three rows high and the offset falls on a row boundary, so no fourth row
    // is partly visible.
    EXPECT_EQ(list->getTable()->getShownCells().size(), 3u);
    EXPECT_EQ(static_cast<engine::Node*>(rows->objectAt(5))->getParent(), nullptr)
        << "rows out of sight are not attached";
}

// Mixes three kinds of row in one horizontal list of 100 x 120 cells. The picture and the button
// are measured by their local origin, at the cell's bottom, and the layer by its top-left corner.
TEST_F(ListTest, PicturesAndButtonsSitOnTheCellsBottomLeftCorner) {
    WQImage* icon = WQImage::create("uitest_icon");  // 90 x 90
    WQButton* button = WQButton::create("uitest_button");
    WQLayer* layer = WQLayer::create();
    ASSERT_TRUE(icon && button);
    List* list = List::create(Array::createWith({icon, button, layer}), 300, 120, 0, 0, {100, 120}, nullptr, nullptr,
                              true, false);
    list->setxas3(0);
    list->setyas3(0);
    scene->addChild(list);
    EXPECT_EQ(icon->getAnchorPoint(), (Point{0, 0}));
    EXPECT_EQ(icon->getPosition(), (Point{0, 0}));
    // The list's top is at 0 and a cell is 120 high, so a cell's bottom edge lies 120 below the
    // top of the screen; the button's cell starts 100 further right.
    EXPECT_EQ(icon->convertToWorldSpace({0, 0}), SceneDriver::fromTopLeft(0, 120));
    EXPECT_EQ(button->convertToWorldSpace({0, 0}), SceneDriver::fromTopLeft(100, 120));
    // The layer is placed at the cell's height, 120, which brings its own top edge level with the
    // cell's top.
    EXPECT_EQ(layer->getPosition(), (Point{0, 120}));
    EXPECT_EQ(layer->convertToWorldSpace({0, 960}), SceneDriver::fromTopLeft(200, 0));
}

TEST_F(ListTest, ATapReportsTheRowADragDoesNot) {
    List* list = verticalList(10);
    // The list starts at 100 from the top, so 260 is 160 into it and falls in row 1, which spans
    // 100 to 200.
    SceneDriver::tapTopLeft(100, 260);  // the second row
    ASSERT_EQ(recorder->rows.size(), 1u);
    EXPECT_EQ(recorder->rows[0], rows->objectAt(1));

    // A drag of 60 points scrolls the list and taps nothing, even when it ends where it began.
    const float before = offsetAlong(list);
    SceneDriver::drag(SceneDriver::fromTopLeft(100, 300), SceneDriver::fromTopLeft(100, 240), 6);
    EXPECT_EQ(recorder->rows.size(), 1u);
    settle();
    EXPECT_GT(offsetAlong(list), before) << "dragged up: towards the end";
    // Goes 30 points down and back to the start. Comparing only the first and last points would
    // call this a tap, so the count must stay at 1.
    const int id = SceneDriver::beginTouch(SceneDriver::fromTopLeft(100, 300));
    SceneDriver::moveTouch(id, SceneDriver::fromTopLeft(100, 330));
    SceneDriver::endTouch(id, SceneDriver::fromTopLeft(100, 300));
    EXPECT_EQ(recorder->rows.size(), 1u);

    // Small wobbles are still taps.
    settle();
    // Moves 4 across and 6 down, about 7 points in all, and still counts as a tap.
    const int wobble = SceneDriver::beginTouch(SceneDriver::fromTopLeft(100, 150));
    SceneDriver::moveTouch(wobble, SceneDriver::fromTopLeft(104, 156));
    SceneDriver::endTouch(wobble, SceneDriver::fromTopLeft(104, 156));
    EXPECT_EQ(recorder->rows.size(), 2u);

    // Nothing of a hidden list is tapped.
    list->setVisible(false);
    SceneDriver::tapTopLeft(100, 150);
    EXPECT_EQ(recorder->rows.size(), 2u);
}

// Scrolls back and forth so that cells are reused, then checks that each shown cell holds exactly
// one child, the row of its current index. A row left behind in a reused cell would make the child
// count 2.
TEST_F(ListTest, RowsMoveBetweenRecycledCellsOneCellEach) {
    List* list = verticalList(12);
    // Twelve rows give a range of -900 to 0. At -899 the view is one point off the boundary and a
    // sliver of a fourth row shows, while at -900 exactly three rows fit.
    for (float offset : {-600.0f, -250.0f, 0.0f, -899.0f, -900.0f}) {
        list->autoGo(offset, false);
        for (engine::TableViewCell* cell : list->getTable()->getShownCells()) {
            ASSERT_EQ(cell->getChildrenCount(), 1u);
            EXPECT_EQ(cell->getChildren()[0], rows->objectAt(cell->getIdx())) << "offset " << offset;
            EXPECT_TRUE(cell->getChildren()[0]->isVisible());
        }
    }
    // Scrolled to the end (offset 0 on a top-down table), the last row is shown at the bottom.
    list->autoGo(0, false);
    EXPECT_EQ(static_cast<WQLayer*>(rows->objectAt(11))->convertToWorldSpace({0, 960}),
              SceneDriver::fromTopLeft(20, 300));
}

// Priorities step down by one at each level: the list has -40, its table -41 and the rows -42.
// Setting the list's priority must carry through to rows that are already shown.
TEST_F(ListTest, RowsTakeTheTablesPriorityMinusOne) {
    List* list = verticalList(3);
    list->setTouchPriority(-40);
    EXPECT_EQ(list->getTable()->getTouchPriority(), -41);
    for (engine::Object* row : *rows) EXPECT_EQ(static_cast<WQLayer*>(row)->getTouchPriority(), -42);
}

TEST_F(ListTest, ReplacingRowsFreesTheOldOnesFromTheirCells) {
    List* list = verticalList(3);
    Array* old = rows;
    // Keeps the old array and its rows alive past the replacement, so their parents can still be
    // checked.
    old->retain();
    Array* fresh = layerRows(2);
    list->refresh(fresh, true);
    for (engine::Object* row : *old) EXPECT_EQ(static_cast<engine::Node*>(row)->getParent(), nullptr);
    EXPECT_EQ(list->getTable()->getCellCount(), 2u);
    // Two steps up from a row: the first parent is its cell, the second the table's container.
    EXPECT_EQ(static_cast<engine::Node*>(fresh->objectAt(1))->getParent()->getParent(),
              list->getTable()->getContainer());
    // Without replacing, a reload keeps the rows and the offset.
    list->refresh(nullptr, false);
    EXPECT_EQ(list->getItems(), fresh);
    old->release();
}

// Rows are built before the list that shows them, so their taps are made at priority 0; the
// panel's dim mask behind the list swallows at the panel's priority.
TEST_F(ListTest, RowsFirstShownAndRefilledTakeTapsInFrontOfTheirPanelsMask) {
    // The list is filled before it joins the panel, so its rows have to pick up a priority ahead
    // of the mask's -20 on being shown, or the mask would take the tap.
    auto* panel = WQLayer::create();
    panel->setTouchPriority(-20);
    scene->addChild(panel);
    MaskImage::addScreenDim(panel, 960);
    const auto tappableRows = [this](int count) {
        Array* made = layerRows(count);
        for (engine::Object* row : *made) {
            auto* layer = static_cast<WQLayer*>(row);
            layer->SetRealSize({200, 100});
            // The layers report their own taps; the list below gets no target. A recorded row
            // therefore proves that the touch reached the layer itself.
            layer->addTargetWithActionForControlEvents(recorder, engine::callfuncO(&TapRecorder::onRow));
        }
        return made;
    };
    Array* first = tappableRows(3);
    List* list = List::create(first, 200, 300, 0, 0, {200, 100}, nullptr, nullptr, false, true);
    list->setxas3(20);
    list->setyas3(100);
    panel->addChild(list);
    // 250 is 150 below the list's top at 100, which is the middle of row 1.
    SceneDriver::tapTopLeft(100, 250);
    ASSERT_EQ(recorder->rows.size(), 1u);
    EXPECT_EQ(recorder->rows[0], first->objectAt(1));

    Array* fresh = tappableRows(2);
    list->refresh(fresh, true);
    // Two rows fill only 200 of the 300 high view, yet row 0 still has to sit at the top, where
    // 150 is 50 into it.
    SceneDriver::tapTopLeft(100, 150);
    ASSERT_EQ(recorder->rows.size(), 2u);
    EXPECT_EQ(recorder->rows[1], fresh->objectAt(0));
    // Reloaded without new rows, the same rows still answer.
    list->refresh(nullptr, false);
    SceneDriver::tapTopLeft(100, 250);
    ASSERT_EQ(recorder->rows.size(), 3u);
    EXPECT_EQ(recorder->rows[2], fresh->objectAt(1));
}

// Follows a list past its removal: it must let go of its rows, table and items, and later calls on
// it must be harmless.
TEST_F(ListTest, LeavingTheStageReleasesTheRowsOutOfTheirCells) {
    List* list = verticalList(4);
    // Without this hold the removal could destroy the list, and the calls made on it afterwards
    // would touch freed memory. The same goes for the array below.
    list->retain();
    Array* kept = rows;
    kept->retain();
    auto* row0 = static_cast<WQLayer*>(kept->objectAt(0));
    ASSERT_NE(row0->getParent(), nullptr);
    list->removeFromParent();
    EXPECT_EQ(row0->getParent(), nullptr) << "the owner may show its rows elsewhere";
    EXPECT_EQ(list->getTable(), nullptr);
    EXPECT_EQ(list->getItems(), nullptr);
    // Built for one showing: scrolling and refreshing a departed list do nothing.
    list->lift();
    list->refresh(layerRows(2), true);
    EXPECT_EQ(list->getSpace(), 0);
    // The list was created vertical, but once its table is gone it answers true here, so the
    // direction is only meaningful while the list is on stage.
    EXPECT_TRUE(list->gethengxiang());
    // The rows can go into a new list at once.
    List* again = List::create(kept, 200, 300, 0, 0, {200, 100}, nullptr, nullptr, false, true);
    scene->addChild(again);
    EXPECT_NE(row0->getParent(), nullptr);
    list->release();
    kept->release();
}

// A null array must act as an empty list: zero cells, and paging or tapping does nothing.
TEST_F(ListTest, WithoutRowsThereAreNoCells) {
    List* list = List::create(static_cast<Array*>(nullptr), 200, 300, 0, 0, {200, 100}, recorder,
                              engine::callfuncO(&TapRecorder::onRow), false, true);
    scene->addChild(list);
    EXPECT_EQ(list->getTable()->getCellCount(), 0u);
    list->lift();
    list->right();
    settle();
    SceneDriver::tapTopLeft(50, 50);
    EXPECT_TRUE(recorder->rows.empty());
}

// The view covers x from 20 to 220 and y from 100 to 400 from the top left, so the refused points
// lie 10 above it and 10 right of it. The node asked about is a child of a row, so the enclosing
// list has to be found through its ancestors.
TEST_F(ListTest, APointOutsideAListsViewIsNotShown) {
    verticalList(10);
    auto* row0 = static_cast<WQLayer*>(rows->objectAt(0));
    WQLayer* inside = WQLayer::create();
    row0->addChild(inside);
    EXPECT_TRUE(List::isPointShown(inside, SceneDriver::fromTopLeft(30, 110)));
    EXPECT_FALSE(List::isPointShown(inside, SceneDriver::fromTopLeft(30, 90))) << "above the view";
    EXPECT_FALSE(List::isPointShown(inside, SceneDriver::fromTopLeft(230, 110))) << "right of the view";
    EXPECT_TRUE(List::isPointShown(scene, SceneDriver::fromTopLeft(0, 0))) << "outside every list";
}

TEST_F(ListTest, VerticalListGrowsItsCellsAndRebuildsOnNewRows) {
    Array* first = Array::createWith({CountingItem::create(), CountingItem::create()});
    // The 80 high item grows by the trailing 20, which gives the 300 x 100 cell checked below.
    VerticalListUI* layer = VerticalListUI::create(first, 300, 400, 7, {300, 80}, 20);
    scene->addChild(layer);
    List* list = layer->getList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItemSize(), (Size{300, 100}));
    EXPECT_EQ(list->getStoredValue(), 7);
    EXPECT_TRUE(list->getcanDrag());
    layer->refresh();
    layer->refresh();
    // Exactly 2 after two calls, so building the list does not refresh a row by itself.
    EXPECT_EQ(static_cast<CountingItem*>(first->objectAt(1))->refreshes, 2);

    Array* second = Array::createWith({CountingItem::create()});
    layer->setData(second);
    // New data builds another list, so a pointer taken from `getList()` earlier must not be used
    // after `setData()`.
    EXPECT_NE(layer->getList(), list);
    EXPECT_EQ(layer->getShowData(), second);
    EXPECT_EQ(layer->getList()->getTable()->getCellCount(), 1u);
}

TEST_F(ListTest, ListItemKeepsItsCallbackObjectButNotItsData) {
    auto* data = Array::create();
    data->retain();
    ListItem* item = ListItem::create(data);
    item->retain();
    EXPECT_EQ(item->getdata(), data);
    Array* first = Array::create();
    item->setcallBackFunc(recorder, engine::callfuncO(&TapRecorder::onRow), first);
    // Ends the frame so that temporary references are dropped. Before this, `first` would still be
    // alive even if the row had not retained it.
    endFrame();
    EXPECT_EQ(item->getCallback()->callbackObject(), first) << "retained by the row";
    Array* second = Array::create();
    item->setcallBackParam(second);
    EXPECT_EQ(item->getCallback()->callbackObject(), second);
    EXPECT_EQ(item->getCallback()->getCallbackTarget(), recorder);
    // Drops the last reference, and the row must then answer null instead of a dangling pointer.
    data->release();
    EXPECT_EQ(item->getdata(), nullptr) << "the row does not own its data";
    item->release();
}

TEST_F(ListTest, ShowMoreStripIsTappableOverItsBackground) {
    ShowMoreUI* strip = ShowMoreUI::create("uitest_bar", "more", 300, 50);
    strip->setyas3(200);
    scene->addChild(strip);
    EXPECT_EQ(strip->getRealSize(), (Size{300, 50}));
    int taps = 0;
    struct Counter : engine::Object {
        int* taps = nullptr;
        void onTap(engine::Object*) { ++*taps; }
    };
    auto* counter = new Counter();
    counter->taps = &taps;
    strip->addTargetWithActionForControlEvents(counter, engine::callfuncO(&Counter::onTap));
    // The strip is 300 wide and covers 200 to 250 from the top, so 290 is inside and 310 is past
    // its right edge; one tap counts.
    SceneDriver::tapTopLeft(290, 240);
    SceneDriver::tapTopLeft(310, 240);
    EXPECT_EQ(taps, 1);
    ASSERT_NE(SceneDriver::findLabel(strip, "more"), nullptr);
    counter->release();
}

/// Remembers the pages a switcher posts.
class PageRecorder : public engine::Object {
public:
    // Takes the page from the first element of the event's data and skips an event that has none.
    // It then gives up one reference to the event, so nothing from it may be kept.
    void onPage(engine::Object* event) {
        auto* e = engine::as<WQEvent>(event);
        if (e && e->getData()) pages.push_back(engine::as<engine::Integer>(e->getData()->objectAt(0))->getValue());
        if (event) event->release();
    }
    std::vector<int> pages;
};

// The page is held between 1 and the count: 5 of 3 becomes 3, and 0 of 4 becomes 1. Each button is
// enabled only if there is a page on its side, apart from the empty case noted below.
TEST_F(ListTest, PageSwitcherKeepsThePageInRange) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/login.plist");
    struct Case {
        int current, count;
        int page;
        bool prev, next;
    };
    // Page 1 of 0 ends at 0, and the previous button keeps its first state.
    const Case cases[] = {
        {5, 3, 3, true, false}, {1, 0, 0, true, false},  {0, 4, 1, false, true},
        {2, 4, 2, true, true},  {1, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.count));
        PageSplitUI* pages = PageSplitUI::create(c.current, c.count);
        EXPECT_EQ(pages->getcp(), c.page);
        EXPECT_EQ(pages->getmp(), c.count);
        EXPECT_EQ(pages->getPrevButton()->getEnable(), c.prev);
        EXPECT_EQ(pages->getNextButton()->getEnable(), c.next);
        const TextManager* texts = TextManager::getInstance();
        // The label is the page number between two texts from the table; the count is not part of
        // it.
        EXPECT_EQ(pages->getPageLabel()->getString(),
                  texts->getTextByTid("tqd_244") + std::to_string(c.page) + texts->getTextByTid("tqd_245"));
    }
}

TEST_F(ListTest, PageSwitcherPostsEachStep) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/login.plist");
    // Hides the fixture's member of the same name. It is made with plain `new`, so the test owns
    // it and releases it at the end.
    auto* recorder = new PageRecorder();
    engine::NotificationCenter::getInstance()->addObserver(recorder, engine::callfuncO(&PageRecorder::onPage),
                                                           PageSplitUI::PAGE_CHANGED);
    // Page 5 of 3 starts at 3. The steps are then 2, 1 and back to 2, and the two taps on disabled
    // buttons post nothing.
    PageSplitUI* pages = PageSplitUI::create(5, 3);
    scene->addChild(pages);
    SceneDriver::tapNode(pages->getNextButton());  // disabled at the last page
    SceneDriver::tapNode(pages->getPrevButton());
    SceneDriver::tapNode(pages->getPrevButton());
    SceneDriver::tapNode(pages->getPrevButton());  // now disabled at page 1
    SceneDriver::tapNode(pages->getNextButton());
    EXPECT_EQ(recorder->pages, (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(pages->getcp(), 2);
    // Must come before the release, so that the centre is not left with a pointer to a freed
    // observer.
    engine::NotificationCenter::getInstance()->removeAllObservers(recorder);
    recorder->release();
}

}  // namespace
