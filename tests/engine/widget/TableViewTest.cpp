/*
 * Scrolls, taps and reloads table views on a running scene and checks offsets, visible indexes,
 * recorded taps and cell reuse. Rows is both data source and delegate: reloadData takes the count
 * and size from it and asks it for the cells in view, which it recycles from the table's queue
 * when it can. Most numbers follow from ten cells of 100 in a view of 300: content 1000, offsets
 * from -700 to 0. Tables fill top-down unless told otherwise, so index 0 shows at -700 and offset
 * 0 shows the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Scene.h"
#include "engine/widget/TableView.h"
#include "support/SceneFixture.h"

using engine::Point;
using engine::SceneDriver;
using engine::Size;
using engine::TableView;
using engine::TableViewCell;

namespace {

// Marks the child given to each new cell, so that a recycled cell can be checked for still having
// it.
constexpr int kRowTag = 7;

/// Cells of one size; each new cell gets one child row, recycled cells must come back with it.
class Rows : public engine::Object, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    // Tests change the count and the cell size directly; the table takes them up at the next
    // reloadData.
    unsigned int count = 10;
    Size cellSize{300, 100};
    int created = 0;
    int reusedWithRow = 0;
    int reusedWithoutRow = 0;
    std::vector<unsigned int> taps;

    unsigned int numberOfCellsInTableView(TableView*) override { return count; }
    Size cellSizeForTable(TableView*) override { return cellSize; }
    // The index is ignored, since the cells have no content of their own. It is not stored in the
    // cell either, so the table has to assign what getIdx returns.
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int) override {
        // Null when the queue has nothing to offer; only then is a cell created.
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            (cell->getChildByTag(kRowTag) ? reusedWithRow : reusedWithoutRow)++;
            return cell;
        }
        ++created;
        cell = TableViewCell::create();
        engine::Node* row = engine::Node::create();
        row->setTag(kRowTag);
        // Added on creation only. A queue that stripped children would show up in
        // reusedWithoutRow, because nothing puts the row back.
        cell->addChild(row);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { taps.push_back(cell->getIdx()); }
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
};

/// A receiver registered after the table, to see whether the table lets touches through.
class Behind : public engine::Node {
public:
    int began = 0;
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
};

// Keeps the order of getShownCells. The tests compare with ascending lists, so they also require
// the table to keep its cells sorted by index.
std::vector<unsigned int> shownIndexes(const TableView* table) {
    std::vector<unsigned int> out;
    for (const TableViewCell* cell : table->getShownCells()) out.push_back(cell->getIdx());
    return out;
}

class TableViewTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_scene = runScene();
        m_rows = new Rows();
    }
    void TearDown() override {
        m_rows->release();
        SceneTest::TearDown();
    }
    /// A table at (0, 0) of 300 x 300 over the rows, on stage and loaded.
    TableView* makeTable(engine::ScrollViewDirection direction = engine::ScrollViewDirection::Vertical) {
        // Direction and delegate are set before the reload, which lays out the cells and picks the
        // first offset. The table stays at the origin, so view and world coordinates agree.
        TableView* table = TableView::create(m_rows, {300, 300});
        table->setDirection(direction);
        table->setDelegate(m_rows);
        m_scene->addChild(table);
        table->reloadData();
        return table;
    }
    // Three seconds, long enough for the bounces and flings used here to come to rest.
    static void settle() { engine::Director::getInstance()->advance(3.0); }

    engine::Scene* m_scene = nullptr;
    Rows* m_rows = nullptr;
};

TEST_F(TableViewTest, FirstReloadShowsIndexZero) {
    struct Case {
        const char* name;
        engine::ScrollViewDirection direction;
        engine::TableViewVerticalFillOrder order;
        unsigned int count;
        Size cell;
        Point offset;
        std::vector<unsigned int> shown;
    };
    // The top-down offset is view height less content height: 300 - 1000 = -700, 300 - 200 = 100
    // for the short table, and 300 - 0 = 300 for the empty one. A positive offset pushes short
    // content up against the top edge. In the horizontal case the cells are 120 wide, so the third
    // spans 240..360 and counts as shown although it is cut off at 300.
    const Case cases[] = {
        {"top-down",
         engine::ScrollViewDirection::Vertical,
         engine::TableViewVerticalFillOrder::TopDown,
         10,
         {300, 100},
         {0, -700},
         {0, 1, 2}},
        {"top-down short",
         engine::ScrollViewDirection::Vertical,
         engine::TableViewVerticalFillOrder::TopDown,
         2,
         {300, 100},
         {0, 100},
         {0, 1}},
        {"bottom-up",
         engine::ScrollViewDirection::Vertical,
         engine::TableViewVerticalFillOrder::BottomUp,
         10,
         {300, 100},
         {0, 0},
         {0, 1, 2}},
        {"horizontal",
         engine::ScrollViewDirection::Horizontal,
         engine::TableViewVerticalFillOrder::TopDown,
         10,
         {120, 300},
         {0, 0},
         {0, 1, 2}},
        {"empty",
         engine::ScrollViewDirection::Vertical,
         engine::TableViewVerticalFillOrder::TopDown,
         0,
         {300, 100},
         {0, 300},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_rows->count = c.count;
        m_rows->cellSize = c.cell;
        // Each case needs a fresh table, since only the first reload moves to index 0; later ones
        // keep the offset.
        TableView* table = TableView::create(m_rows, {300, 300});
        table->setDirection(c.direction);
        table->setVerticalFillOrder(c.order);
        m_scene->addChild(table);
        table->reloadData();
        EXPECT_EQ(table->getContentOffset(), c.offset);
        EXPECT_EQ(shownIndexes(table), c.shown);
        table->removeFromParent();
    }
}

TEST_F(TableViewTest, TopDownCellZeroSitsAtTheTopAndOffsetZeroShowsTheEnd) {
    TableView* table = makeTable();
    TableViewCell* first = table->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    // Point (0, 100) is the cell's top edge. Index 0 spans 900..1000 of the content, and 1000 -
    // 700 puts its top at 300, the top of the view.
    EXPECT_FLOAT_EQ(first->convertToWorldSpace({0, 100}).y, 300.0f);

    table->setContentOffset({0, 0});
    EXPECT_EQ(shownIndexes(table), (std::vector<unsigned int>{7, 8, 9}));
    EXPECT_FLOAT_EQ(table->cellAtIndex(9)->convertToWorldSpace({0, 0}).y, 0.0f);
}

TEST_F(TableViewTest, LaterReloadsKeepTheOffsetClamped) {
    TableView* table = makeTable();
    table->setContentOffset({0, -300});
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), (Point{0, -300}));
    // At -300 the view covers 300..600 of the content. Index 4 ends at 600 and index 6 starts at
    // 300; indexes 3 and 7 only touch those borders and are not shown.
    EXPECT_EQ(shownIndexes(table), (std::vector<unsigned int>{4, 5, 6}));

    m_rows->count = 4;  // content 400: offsets -100 .. 0
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), (Point{0, -100}));
    m_rows->count = 2;  // shorter than the view: held against the top
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), (Point{0, 100}));
}

TEST_F(TableViewTest, SetterOffsetsAreClampedIntoRange) {
    TableView* table = makeTable();
    // The third case asks for x 40 and gets 0: a vertical table does not move sideways.
    const std::pair<Point, Point> cases[] = {
        {{0, 50}, {0, 0}}, {{0, -900}, {0, -700}}, {{40, -350}, {0, -350}}, {{0, -700}, {0, -700}}};
    for (const auto& [asked, expected] : cases) {
        table->setContentOffset(asked);
        EXPECT_EQ(table->getContentOffset(), expected);
    }
}

TEST_F(TableViewTest, TapWithinTenPointsIsACellTapADragIsNot) {
    TableView* table = makeTable();
    // Index 1 spans y 100..200 of the view at the first offset.
    SceneDriver::drag({150, 150}, {156, 158}, 3);  // strays 10 points
    EXPECT_EQ(m_rows->taps, (std::vector<unsigned int>{1}));
    EXPECT_EQ(table->getContentOffset(), (Point{0, -700}));

    m_rows->taps.clear();
    SceneDriver::drag({150, 150}, {150, 190}, 4);
    EXPECT_TRUE(m_rows->taps.empty());
    EXPECT_GT(table->getContentOffset().y, -700.0f);

    // Out and back: once a drag, never a tap.
    m_rows->taps.clear();
    // Well inside the range, so the touch can scroll freely in either direction.
    table->setContentOffset({0, -400});
    const int id = SceneDriver::beginTouch({150, 150});
    // Moving 30 points passes the limit and turns the touch into a drag. Returning to the start
    // must not undo that, so the test does not depend on the distance at release.
    SceneDriver::moveTouch(id, {150, 180});
    SceneDriver::moveTouch(id, {150, 151});
    SceneDriver::endTouch(id, {150, 150});
    EXPECT_TRUE(m_rows->taps.empty());
}

TEST_F(TableViewTest, NeverSwallowsTouches) {
    makeTable();
    auto* behind = new Behind();
    m_scene->addChild(behind);
    // Priority 10 places it after the table. It sees the touch only if the table, which also takes
    // it as a cell tap, lets it through.
    engine::TouchDispatcher::getInstance()->addTargetedReceiver(behind, 10, true);
    SceneDriver::tap({150, 150});
    EXPECT_EQ(behind->began, 1);
    EXPECT_EQ(m_rows->taps.size(), 1u);
    // Gives back the reference from new; the scene still holds the node.
    behind->release();
}

TEST_F(TableViewTest, TouchesOutsideTheViewOrOnAHiddenTableDoNothing) {
    TableView* table = makeTable();
    // Above the view, whose top edge is at y 300. The second tap would hit index 1 if the table
    // were visible.
    SceneDriver::tap({150, 450});
    table->setVisible(false);
    SceneDriver::tap({150, 150});
    EXPECT_TRUE(m_rows->taps.empty());
}

TEST_F(TableViewTest, RecycledCellsComeBackWithTheirChildren) {
    TableView* table = makeTable();
    EXPECT_EQ(m_rows->created, 3);
    // Steps of half a cell pass through positions with four cells in view: at -650 the content
    // from 650 to 950 touches indexes 0 to 3. That explains the one extra cell allowed below.
    for (float y = -700; y <= 0; y += 50) table->setContentOffset({0, y});
    EXPECT_EQ(shownIndexes(table), (std::vector<unsigned int>{7, 8, 9}));
    EXPECT_LE(m_rows->created, 4);  // at most one more than fits the view
    EXPECT_GT(m_rows->reusedWithRow, 0);
    EXPECT_EQ(m_rows->reusedWithoutRow, 0);
    for (TableViewCell* cell : table->getShownCells()) EXPECT_NE(cell->getChildByTag(kRowTag), nullptr);

    // A reload sends every shown cell to the queue and takes them back.
    const int created = m_rows->created;
    table->reloadData();
    EXPECT_EQ(m_rows->created, created);
    EXPECT_EQ(m_rows->reusedWithoutRow, 0);
}

TEST_F(TableViewTest, BouncesBackAfterADragPastTheEnd) {
    TableView* table = makeTable();
    // Pull the top of the list down by 80 points, and hold still before letting go.
    const int id = SceneDriver::beginTouch({150, 250});
    SceneDriver::moveTouch(id, {150, 170});
    engine::Director::getInstance()->advance(0.5);
    SceneDriver::endTouch(id, {150, 170});
    // Only the direction is checked, as the pull past the end need not follow the finger in full.
    EXPECT_LT(table->getContentOffset().y, -700.0f);
    settle();
    EXPECT_EQ(table->getContentOffset(), (Point{0, -700}));

    // Without bouncing, the same pull must leave the offset at its limit.
    table->setBounceable(false);
    SceneDriver::drag({150, 250}, {150, 170}, 4);
    EXPECT_EQ(table->getContentOffset(), (Point{0, -700}));
}

TEST_F(TableViewTest, AReleasedFlingDeceleratesAndStaysInRange) {
    TableView* table = makeTable();
    SceneDriver::drag({150, 50}, {150, 150}, 4);  // upward: towards the end
    const float released = table->getContentOffset().y;
    EXPECT_TRUE(table->isAutoScrolling());
    // The finger is already up, so any further movement in these frames comes from the table
    // itself.
    engine::Director::getInstance()->stepFrames(3);
    EXPECT_GT(table->getContentOffset().y, released);
    settle();
    EXPECT_FALSE(table->isAutoScrolling());
    const float y = table->getContentOffset().y;
    EXPECT_GE(y, -700.0f);
    EXPECT_LE(y, 0.0f);
}

TEST_F(TableViewTest, AnimatedOffsetArrivesAfterTheBounceTime) {
    TableView* table = makeTable();
    table->setContentOffset({0, -200}, true);
    // The animated call returns before anything has moved; the offset changes as time advances.
    EXPECT_EQ(table->getContentOffset(), (Point{0, -700}));
    engine::Director::getInstance()->advance(TableView::kBounceDuration + 0.05);
    EXPECT_EQ(table->getContentOffset(), (Point{0, -200}));
    EXPECT_EQ(shownIndexes(table), (std::vector<unsigned int>{5, 6, 7}));

    // Stopping the view's timers (as a list does before a refresh) stops the motion for good.
    table->setContentOffset({0, -600}, true);
    // Two frames get the motion under way, so that there is something to stop.
    engine::Director::getInstance()->stepFrames(2);
    table->unscheduleAllSelectors();
    EXPECT_FALSE(table->isAutoScrolling());
    // Where it stopped depends on the frames run, so the position is read instead of being fixed
    // in advance.
    const Point stopped = table->getContentOffset();
    settle();
    EXPECT_EQ(table->getContentOffset(), stopped);
}

TEST_F(TableViewTest, HorizontalTablesScrollAlongX) {
    m_rows->cellSize = {120, 300};
    TableView* table = makeTable(engine::ScrollViewDirection::Horizontal);
    table->setContentOffset({-600, 0});
    // The view covers x 600..900: index 5 starts at 600, and index 7 spans 840..960 and is partly
    // shown.
    EXPECT_EQ(shownIndexes(table), (std::vector<unsigned int>{5, 6, 7}));
    SceneDriver::tap({10, 100});  // x 610 of the content: index 5
    EXPECT_EQ(m_rows->taps, (std::vector<unsigned int>{5}));
    table->setContentOffset({-5000, 0});
    // Ten cells of 120 make 1200, so the lowest offset is 300 - 1200 = -900.
    EXPECT_EQ(table->getContentOffset(), (Point{-900, 0}));
}

}  // namespace
