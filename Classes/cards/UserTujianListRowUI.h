#pragma once

#include <string>
#include <vector>

#include "data/RetainPtr.h"
#include "engine/base/Array.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class BaseCardSlot;
class WQButton;
class WQLabel;

/// One row of the collection book: up to five cards, each cell named by its card id, dimmed
/// when the player has never owned it, with its name below; or, created with cards = null, the
/// paging row with the page text and the previous and next buttons.
class UserTujianListRowUI : public WQLayer {
public:
    static inline const std::string PRE_CLICK = "tujian_pre_Click";
    static inline const std::string NEXT_CLICK = "tujian_next_Click";
    /// Moves the book to its next page, posted [kind, filter, the row] by its own rows only.
    static inline const std::string MORE_EVENT = "MORE_EVENT";
    static constexpr float kCellStep = 110;

    /// A row of `cards` (card rows, retained); autoreleased.
    static UserTujianListRowUI* create(int kind, int filter, engine::Array* cards);
    /// The paging row of page `page` of `totalPages`.
    static UserTujianListRowUI* createPaging(int kind, int filter, int page, int totalPages);
    ~UserTujianListRowUI() override;
    void wqviewinit() override;
    void onEnter() override;
    void onExit() override;

    /// Asks the book for its next page.
    void postMore();
    /// "BaseCardSlot.TOUCHED" [cell]: the detail of the card of one of this row's cells.
    void onCellTouched(engine::Object* event);

    [[nodiscard]] const std::vector<BaseCardSlot*>& getCells() const { return m_cells; }
    [[nodiscard]] const std::vector<engine::Node*>& getMasks() const { return m_masks; }
    [[nodiscard]] const std::vector<WQLabel*>& getNames() const { return m_names; }
    [[nodiscard]] WQButton* getPrevButton() const { return m_prevButton; }
    [[nodiscard]] WQButton* getNextButton() const { return m_nextButton; }
    [[nodiscard]] WQLabel* getPageText() const { return m_pageText; }
    [[nodiscard]] int getPage() const { return m_page; }

private:
    UserTujianListRowUI() = default;
    void buildCards();
    void buildPaging();
    void onPageButton(engine::Object* sender, engine::ControlEvents event);

    int m_kind = 0;
    int m_filter = 999;
    RetainPtr<engine::Array> m_cards;
    int m_page = 0;
    int m_totalPages = 0;
    bool m_paging = false;
    std::vector<BaseCardSlot*> m_cells;
    std::vector<engine::Node*> m_masks;
    std::vector<WQLabel*> m_names;
    WQButton* m_prevButton = nullptr;
    WQButton* m_nextButton = nullptr;
    WQLabel* m_pageText = nullptr;
};
