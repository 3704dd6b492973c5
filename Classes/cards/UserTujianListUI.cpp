/*
 * Cuts the cards of a kind and filter into pages and shows one of them. Each initShow call
 * recomputes the range and replaces the container with all its rows, so turning a page is just
 * another call.
 */
#include "cards/UserTujianListUI.h"

#include <algorithm>

#include "cards/UserTujianListRowUI.h"
#include "managers/SysDataConfig.h"

namespace {

constexpr int kPerPage = UserTujianListUI::kColumns * UserTujianListUI::kRows;
constexpr float kContainerX = 50;
constexpr float kContainerY = 10;
constexpr float kPagingY = 360;

}  // namespace

UserTujianListUI* UserTujianListUI::create() { return finishCreate(new UserTujianListUI()); }

void UserTujianListUI::initShow(int kind, int filter, int page) {
    m_kind = kind;
    m_filter = filter;
    engine::Array* data = SysDataConfig::getTujianData(kind, filter);
    const int count = data ? static_cast<int>(data->count()) : 0;
    // Rounds up: 15 cards make 1 page, 16 make 2 and none make 0.
    m_totalPages = (count + kPerPage - 1) / kPerPage;
    // The inner max keeps the upper bound at 0 when there are no pages, as std::clamp needs it not
    // below the lower one.
    m_page = std::clamp(page, 0, std::max(m_totalPages - 1, 0));
    m_first = kPerPage * m_page;
    m_end = std::min(m_first + kPerPage, count);
    m_pageCards.reset(engine::Array::create());
    // Null data gives a count of 0, so the loop never reaches it.
    for (int i = m_first; i < m_end; ++i) m_pageCards->add(data->objectAt(static_cast<std::size_t>(i)));

    if (m_container) m_container->removeFromParentAndCleanup(true);
    m_container = WQLayer::create();
    m_container->setxas3(kContainerX);
    m_container->setyas3(kContainerY);
    addChild(m_container);
    m_rowCount = 0;
    // A page of 12 cards gives rows of 5, 5 and 2.
    for (int start = 0; start < m_end - m_first; start += kColumns) {
        engine::Array* cards = engine::Array::create();
        for (int i = start; i < std::min(start + kColumns, m_end - m_first); ++i)
            cards->add(m_pageCards->objectAt(static_cast<std::size_t>(i)));
        UserTujianListRowUI* row = UserTujianListRowUI::create(kind, filter, cards);
        row->setxas3(0);
        row->setyas3(kRowStep * static_cast<float>(m_rowCount));
        m_container->addChild(row);
        ++m_rowCount;
    }
    // Added even to an empty page, at a fixed height, and not counted in m_rowCount.
    m_pagingRow = UserTujianListRowUI::createPaging(kind, filter, m_page, m_totalPages);
    m_pagingRow->setxas3(0);
    m_pagingRow->setyas3(kPagingY);
    m_container->addChild(m_pagingRow);
}
