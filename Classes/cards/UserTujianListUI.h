#pragma once

#include "data/RetainPtr.h"
#include "engine/base/Array.h"
#include "ui/WQLayer.h"

class UserTujianListRowUI;

/// One page of the collection book: up to three rows of five cards of a kind and category,
/// 150 points apart, then the paging row.
class UserTujianListUI : public WQLayer {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 3;
    static constexpr float kRowStep = 150;

    /// Autoreleased; `initShow` fills it.
    static UserTujianListUI* create();
    /// Shows page `page` (kept within the pages there are) of the cards of `kind` and `filter`.
    void initShow(int kind, int filter, int page);

    [[nodiscard]] int getPage() const { return m_page; }
    [[nodiscard]] int getTotalPages() const { return m_totalPages; }
    [[nodiscard]] engine::Array* getPageCards() const { return m_pageCards.get(); }
    [[nodiscard]] WQLayer* getContainer() const { return m_container; }
    /// The card rows of the page, then the paging row.
    [[nodiscard]] int getRowCount() const { return m_rowCount; }
    [[nodiscard]] UserTujianListRowUI* getPagingRow() const { return m_pagingRow; }

private:
    UserTujianListUI() = default;

    int m_kind = 0;
    int m_filter = 999;
    RetainPtr<engine::Array> m_pageCards;
    int m_page = 0;
    int m_first = 0;
    int m_end = 0;
    int m_totalPages = 0;
    WQLayer* m_container = nullptr;
    int m_rowCount = 0;
    UserTujianListRowUI* m_pagingRow = nullptr;
};
