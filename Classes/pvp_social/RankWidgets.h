#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/base/Object.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class TabButton;
class WQButton;
class WQLabel;

namespace engine {
class Array;
}

namespace rank_text {
/// The player's own line of a board: caption text id, value text and whether the rank shows.
struct OwnLine {
    std::string captionTid;
    std::string value;
    bool showRank = true;
};
/// From the player's state (hero, formations, partner luck).
OwnLine ownLine(int board);
/// The rank text: the number, "tqd_743" above 1000, "tqd_223" for none on the couples board;
/// `previous` otherwise.
std::string rankText(int board, int myRank, const std::string& previous);
/// The rank number of row i (from 0) of a 1-based page.
inline int rowRank(int page, int i) { return (page - 1) * 10 + i + 1; }
}  // namespace rank_text

/// The tab bar of the boards and the player's own line.
class RankTopBar : public WQLayer {
public:
    static RankTopBar* create();
    void wqviewinit() override;

    void initData(int board, int myRank);
    void setTabBtnSel(int board);
    void onArrow(engine::Object* sender, engine::ControlEvents event);
    void onTab(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] TabButton* getTab(int i) const { return i >= 0 && i < 6 ? m_tabs[i] : nullptr; }
    [[nodiscard]] WQLabel* getCaption() const { return m_caption; }
    [[nodiscard]] WQLabel* getValue() const { return m_value; }
    [[nodiscard]] WQLabel* getRankCaption() const { return m_rankCaption; }
    [[nodiscard]] WQLabel* getRank() const { return m_rank; }

private:
    RankTopBar() = default;
    TabButton* m_tabs[6] = {};
    WQButton* m_left = nullptr;
    WQButton* m_right = nullptr;
    engine::Node* m_list = nullptr;
    WQLabel* m_caption = nullptr;
    WQLabel* m_value = nullptr;
    WQLabel* m_rankCaption = nullptr;
    WQLabel* m_rank = nullptr;
    bool m_showRank = true;
};

/// One page of a board: the rows, and the pager when the page is full.
class RankListPanel : public WQLayer {
public:
    static constexpr int kPageRows = 10;
    static constexpr float kRowStep = 155;

    /// `page` is 1-based.
    static RankListPanel* create(int page);
    void initUI(engine::Array* rows, int board, int totalPages);
    void onPageButton(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] int getPageNumber() const { return m_page; }
    [[nodiscard]] WQButton* getPrev() const { return m_prev; }
    [[nodiscard]] WQButton* getNext() const { return m_next; }
    [[nodiscard]] WQLabel* getPageText() const { return m_pageText; }
    /// The layer holding the rows (and the pager).
    [[nodiscard]] WQLayer* getContent() const { return m_content.get(); }
    [[nodiscard]] int getRowCount() const { return m_rowCount; }

private:
    RankListPanel() = default;
    int m_page = 1;
    int m_rowCount = 0;
    WQButton* m_prev = nullptr;
    WQButton* m_next = nullptr;
    WQLabel* m_pageText = nullptr;
    RetainPtr<WQLayer> m_content;
};

/// One row of a board; a null record makes the empty row.
class RankGrid : public WQLayer {
public:
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 149;

    static RankGrid* create(engine::Object* record, int board, int rank);
    void wqviewinit() override;
    void onView(engine::Object* sender, engine::ControlEvents event);
    void onFlower(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] int getPlayerId() const;
    [[nodiscard]] WQButton* getViewButton() const { return m_view; }
    [[nodiscard]] WQButton* getFlowerButton() const { return m_flower; }

private:
    RankGrid() = default;
    void buildCouple();
    void buildPlayer();
    RetainPtr<engine::Object> m_record;
    int m_board = 0;
    int m_rank = 0;
    WQButton* m_view = nullptr;
    WQButton* m_flower = nullptr;
};
