/*
 * Checks how a card grid lays out its rows and how taps move its selection. Rows build their cells
 * through the maker installed with CardGridSlot::setMaker, here PlainCell::make, which records
 * what it is asked. A tap on a cell is posted as a CardGridSlot::TOUCHED event with the cell as
 * its first datum, and both the grids and TouchedCounter react to it. The maker has to be
 * installed before a grid is filled, and maker and observer are taken away after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"
#include "ui/BaseCardSlotList.h"
#include "ui/BaseCardSlotRow.h"
#include "ui/CardGridSlot.h"
#include "ui/List.h"

using engine::Array;
using engine::SceneDriver;

namespace {

/// A plain grid cell standing for the card slot: 95 x 95, remembering what the grid asks.
class PlainCell : public WQLayer, public CardGridSlot {
public:
    // Has the form that setMaker() expects. The card is stored as a plain pointer, so the data
    // array has to outlive the cell's use of it.
    static WQLayer* make(engine::Object* card) {
        auto* cell = new PlainCell();
        cell->m_card = card;
        cell = finishCreate(cell);
        cell->SetRealSize({kWidth, kWidth});
        return cell;
    }
    void setselected(bool selected) override {
        // Counts real changes and not calls, so a test can tell whether a cell was selected twice
        // over.
        if (selected != m_selected) ++changes;
        m_selected = selected;
    }
    [[nodiscard]] bool getselected() const override { return m_selected; }
    void setneedEvent(bool needEvent) override { this->needEvent = needEvent; }
    [[nodiscard]] engine::Object* card() const { return m_card; }

    // Starts true, so that a false value proves the row has cleared it.
    bool needEvent = true;
    int changes = 0;

private:
    PlainCell() = default;
    engine::Object* m_card = nullptr;  // kept by the row's data
    bool m_selected = false;
};

/// Counts "BaseCardSlot.TOUCHED" posts, releasing each event as every observer must.
class TouchedCounter : public engine::Object {
public:
    void onTouched(engine::Object* event) {
        auto* touched = engine::as<WQEvent>(event);
        // The first datum is the tapped cell. An event without a data array records nothing.
        if (touched && touched->getData()) cells.push_back(touched->getData()->objectAt(0));
        if (event) event->release();
    }
    std::vector<engine::Object*> cells;
};

// Numbers the cards from 100: cards(3) holds 100, 101 and 102.
Array* cards(int count) {
    Array* list = Array::create();
    for (int i = 0; i < count; ++i) list->add(engine::Integer::create(100 + i));
    return list;
}

class CardGridTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Rows call the maker while they are being filled, so it is installed before a test can
        // build a grid.
        CardGridSlot::setMaker(&PlainCell::make);
        scene = runScene();
        counter = new TouchedCounter();
        engine::NotificationCenter::getInstance()->addObserver(counter, engine::callfuncO(&TouchedCounter::onTouched),
                                                               CardGridSlot::TOUCHED);
    }
    void TearDown() override {
        // Unregistered before the release, so that the center is not left with an observer that
        // may be gone.
        engine::NotificationCenter::getInstance()->removeAllObservers(counter);
        counter->release();
        // The maker is shared by the whole program and would otherwise carry over into later
        // tests.
        CardGridSlot::setMaker(nullptr);
        SceneTest::TearDown();
    }

    /// A selecting grid 600 x 300 at as3 (20, y) holding `count` cards, 5 per row.
    BaseCardSlotList* grid(int count, float y) {
        BaseCardSlotList* g = BaseCardSlotList::create(600, 300, 5);
        g->setxas3(20);
        g->setyas3(y);
        g->setshowdatas(cards(count));
        g->setneedShowSel(true);
        scene->addChild(g);
        return g;
    }
    // Rows are children of the list's content and cells are children of their row, both counted
    // from 0. The casts are unchecked and rely on PlainCell::make having built the cells.
    static PlainCell* cellAt(BaseCardSlotList* g, int row, int column) {
        auto* r = static_cast<BaseCardSlotRow*>(g->getContent()->getChildAt(row));
        return r ? static_cast<PlainCell*>(r->getChildAt(column)) : nullptr;
    }
    /// Taps the middle of a cell by its place on screen.
    static void tapCell(const PlainCell* cell) { SceneDriver::tap(cell->convertToWorldSpace({47.5f, 960 - 47.5f})); }

    engine::Scene* scene = nullptr;
    TouchedCounter* counter = nullptr;
};

// The height is 105 for each full row plus 105 more: 12 cards at 5 per row make 12 / 5 = 2 full
// rows, so 315, though three rows are shown. No cards still give 105, and 3 cards at 1 per row
// give 420. A column count of zero or less yields no rows.
TEST_F(CardGridTest, RowsOf105PointsInOneCell) {
    struct Case {
        int cards;
        int perRow;
        std::vector<int> cellsPerRow;
        float cellHeight;  // -1: no cell at all
    };
    const Case cases[] = {
        {12, 5, {5, 5, 2}, 315},  // the partial row is not counted in the height
        {10, 5, {5, 5}, 315},    {0, 5, {}, 105}, {3, 1, {1, 1, 1}, 420}, {4, 0, {}, -1},  // no columns: an empty list
        {4, -3, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cards) + " cards, " + std::to_string(c.perRow) + " per row");
        BaseCardSlotList* g = BaseCardSlotList::create(600, 300, c.perRow);
        g->setshowdatas(cards(c.cards));
        ASSERT_NE(g->getList(), nullptr);
        EXPECT_EQ(g->getRowCount(), static_cast<int>(c.cellsPerRow.size()));
        for (std::size_t r = 0; r < c.cellsPerRow.size(); ++r) {
            auto* row = static_cast<BaseCardSlotRow*>(g->getContent()->getChildAt(static_cast<int>(r)));
            EXPECT_EQ(row->getyas3(), 105.0f * static_cast<float>(r));
            EXPECT_EQ(static_cast<int>(row->getChildrenCount()), c.cellsPerRow[r]);
        }
        // Without columns the table itself is empty, which differs from the one cell of height 105
        // that an empty card list gets.
        if (c.cellHeight < 0) {
            EXPECT_EQ(g->getList()->getTable()->getCellCount(), 0u);
        } else {
            // All rows share a single table cell, so the list scrolls them as one block.
            EXPECT_EQ(g->getList()->getTable()->getCellCount(), 1u);
            EXPECT_EQ(g->getList()->getItemSize(), (engine::Size{600, c.cellHeight}));
        }
    }
}

// Cells are 95 wide and spread so that the last one ends at the row's right edge. The step is
// (width - 95) / (perRow - 1): for 600 and 5 per row 505 / 4 = 126.25, for 2 per row 505.
TEST_F(CardGridTest, CellsSpanTheRowFromEdgeToEdge) {
    struct Case {
        float width;
        int perRow;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {600, 5, {0, 126.25f, 252.5f, 378.75f, 505}},
        {600, 2, {0, 505}},
        {600, 1, {0}},  // one per row: nothing to spread, no division by zero
    };
    // Five cards for rows of 5, 2 and 1 columns: a row takes no more cards than it has columns.
    Array* data = cards(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.perRow) + " per row");
        BaseCardSlotRow* row = BaseCardSlotRow::create(c.width, c.perRow);
        row->initShow(data);
        ASSERT_EQ(row->getChildrenCount(), c.xs.size());
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            auto* cell = static_cast<PlainCell*>(row->getChildAt(static_cast<int>(i)));
            EXPECT_FLOAT_EQ(cell->getxas3(), c.xs[i]);
            EXPECT_EQ(cell->getyas3(), 0);
            EXPECT_EQ(cell->card(), data->objectAt(i));
            EXPECT_FALSE(cell->needEvent) << "the row posts for its cells";
            EXPECT_EQ(engine::TouchDispatcher::getInstance()->priorityOf(cell, 99),
                      BaseCardSlotRow::kSlotTouchPriority);
        }
    }
}

TEST_F(CardGridTest, WithoutACellMakerRowsStayEmpty) {
    // Undoes what SetUp installed; the row then has to log the problem and stay empty.
    CardGridSlot::setMaker(nullptr);
    testing_support::LogCapture log;
    BaseCardSlotRow* row = BaseCardSlotRow::create(600, 5);
    row->initShow(cards(3));
    EXPECT_EQ(row->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("no card cell maker"));
}

TEST_F(CardGridTest, ATapSelectsAndADragKeepsTheSelection) {
    BaseCardSlotList* g = grid(12, 100);
    PlainCell* first = cellAt(g, 0, 1);
    PlainCell* second = cellAt(g, 1, 3);
    ASSERT_TRUE(first && second);

    tapCell(first);
    EXPECT_EQ(g->getcursel(), first);
    EXPECT_TRUE(first->getselected());
    ASSERT_EQ(counter->cells.size(), 1u);
    // The event carries the cell itself, not its card.
    EXPECT_EQ(counter->cells[0], first);

    tapCell(second);
    EXPECT_EQ(g->getcursel(), second);
    EXPECT_FALSE(first->getselected());
    EXPECT_TRUE(second->getselected());

    tapCell(second);
    // The one change dates from the tap before.
    EXPECT_EQ(second->changes, 1) << "selecting the selected cell changes nothing";

    // Dragged 30 points down and back: the cell still reports the tap, the grid ignores it.
    const engine::Point start = first->convertToWorldSpace({47.5f, 960 - 47.5f});
    // The touch ends exactly where it began, so its end point alone looks like a tap; the grid has
    // to take the movement in between into account.
    const int id = SceneDriver::beginTouch(start);
    SceneDriver::moveTouch(id, start + engine::Point{0, -15});
    SceneDriver::moveTouch(id, start + engine::Point{0, -30});
    SceneDriver::moveTouch(id, start + engine::Point{0, -15});
    SceneDriver::moveTouch(id, start);
    SceneDriver::endTouch(id, start);
    // Three plain taps and the drag make four posts.
    EXPECT_EQ(counter->cells.size(), 4u) << "the tap was still posted";
    EXPECT_EQ(g->getcursel(), second);

    // A fresh tap selects again.
    engine::Director::getInstance()->advance(0.5);
    tapCell(first);
    EXPECT_EQ(g->getcursel(), first);
}

// The TOUCHED event reaches both grids, so each has to accept its own cells and pass over the
// other's. The grids stand at 50 and 500 and are 300 high, so a tap can hit just one of them.
TEST_F(CardGridTest, OneGridsSelectionNeverLeaksIntoAnother) {
    BaseCardSlotList* top = grid(5, 50);
    BaseCardSlotList* bottom = grid(5, 500);
    PlainCell* topCell = cellAt(top, 0, 0);
    PlainCell* bottomCell = cellAt(bottom, 0, 2);
    tapCell(topCell);
    tapCell(bottomCell);
    EXPECT_EQ(top->getcursel(), topCell);
    EXPECT_EQ(bottom->getcursel(), bottomCell);
    EXPECT_TRUE(topCell->getselected());
    EXPECT_TRUE(bottomCell->getselected());

    // A cell of no grid at all, posted by hand, changes neither.
    WQLayer* stray = PlainCell::make(nullptr);
    WQEvent::dispatchEvent(WQEvent::create(CardGridSlot::TOUCHED, Array::createWith({stray})));
    // An event whose data array is empty has to be ignored as well.
    WQEvent::dispatchEvent(WQEvent::create(CardGridSlot::TOUCHED, Array::create()));
    EXPECT_EQ(top->getcursel(), topCell);
    EXPECT_EQ(bottom->getcursel(), bottomCell);
}

TEST_F(CardGridTest, SelectionOnlyWhenAskedAndForgottenOnRebuild) {
    BaseCardSlotList* g = BaseCardSlotList::create(600, 300, 5);
    g->setshowdatas(cards(5));
    scene->addChild(g);
    // The cell posts its tap whether or not the grid selects, so the counter rises while the
    // selection stays empty.
    tapCell(cellAt(g, 0, 0));
    EXPECT_EQ(g->getcursel(), nullptr) << "not selecting";
    EXPECT_EQ(counter->cells.size(), 1u);

    g->setneedShowSel(true);
    tapCell(cellAt(g, 0, 0));
    EXPECT_NE(g->getcursel(), nullptr);
    // New data means new cells, so the grid has to drop a selection that belonged to the old ones.
    g->setshowdatas(cards(3));
    EXPECT_EQ(g->getcursel(), nullptr);
    // Looked up anew, since cell pointers from before the rebuild are no longer valid.
    tapCell(cellAt(g, 0, 2));
    EXPECT_EQ(g->getcursel(), cellAt(g, 0, 2));

    // Once the grid leaves the stage its list lets the cells go; the selection reads as none.
    g->retain();
    // The retain above keeps the grid alive once its parent lets go, so it can still be
    // questioned; the release at the end balances it.
    g->removeFromParent();
    endFrame();
    EXPECT_EQ(g->getcursel(), nullptr);
    EXPECT_EQ(g->getContent(), nullptr);
    g->release();
}

TEST_F(CardGridTest, CellsScrolledOutOfSightTakeNoTaps) {
    // 20 cards: four rows in a view 210 high at as3 y 300; scrolled to the end, the first row
    // lies above the view, where the screen shows whatever is behind the grid.
    BaseCardSlotList* g = BaseCardSlotList::create(600, 210, 5);
    g->setyas3(300);
    g->setshowdatas(cards(20));
    g->setneedShowSel(true);
    scene->addChild(g);
    // The content is 4 * 105 + 105 = 525 high in a view of 210, so at the end it has moved up by
    // 315. Row 3, placed at 315, then starts at the top of the view.
    g->getList()->autoGo(0, false);
    PlainCell* hidden = cellAt(g, 0, 0);
    // World y runs upwards, so 960 minus it gives the as3 distance from the top. The middle of the
    // first row ends at 300 - 315 + 47.5 = 32.5, well above the view's top at 300.
    ASSERT_LT(960 - hidden->convertToWorldSpace({0, 960 - 47.5f}).y, 300) << "above the view";
    tapCell(hidden);
    // Not even the event may be posted: the touch has to be turned away before the cell takes it.
    EXPECT_TRUE(counter->cells.empty());
    EXPECT_EQ(g->getcursel(), nullptr);
    PlainCell* shown = cellAt(g, 3, 0);
    tapCell(shown);
    EXPECT_EQ(g->getcursel(), shown);
}

}  // namespace
