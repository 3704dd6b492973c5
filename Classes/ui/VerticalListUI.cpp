/*
 * Keeps prebuilt rows and the measures of a view and builds a List child from them, first in
 * wqviewinit and again in setData after the old list is taken away.
 */
#include "ui/VerticalListUI.h"

#include "engine/base/Array.h"
#include "ui/List.h"
#include "ui/ListItem.h"

VerticalListUI* VerticalListUI::create(engine::Array* rows, int viewWidth, int viewHeight, int value,
                                       const engine::Size& cellSize, int extraHeight) {
    auto* layer = new VerticalListUI();
    engine::assignRetained(layer->m_rows, rows);
    layer->m_viewWidth = viewWidth;
    layer->m_viewHeight = viewHeight;
    layer->m_value = value;
    layer->m_cellSize = cellSize;
    layer->m_extraHeight = extraHeight;
    return finishCreate(layer);
}

VerticalListUI::~VerticalListUI() { engine::safeRelease(m_rows); }

void VerticalListUI::wqviewinit() { buildList(); }

void VerticalListUI::buildList() {
    // Only the height grows: a cell of 300 x 80 with an extra height of 10 gives 300 x 90.
    const engine::Size cell{m_cellSize.width, m_cellSize.height + static_cast<float>(m_extraHeight)};
    m_list = List::create(m_rows, m_viewWidth, m_viewHeight, m_value, 0, cell, nullptr, nullptr, false, true);
    if (!m_list) return;
    m_list->setxas3(0.0f);
    m_list->setyas3(0.0f);
    addChild(m_list);
}

void VerticalListUI::setData(engine::Array* rows) {
    // Holds the new array through the swap, so that taking down the old list or releasing the old
    // rows cannot free it first.
    engine::RetainGuard keep(rows);
    if (m_list) {
        m_list->removeFromParentAndCleanup(true);
        m_list = nullptr;
    }
    engine::assignRetained(m_rows, rows);
    buildList();
}

void VerticalListUI::refresh() {
    if (!m_rows) return;
    for (engine::Object* row : *m_rows)
        if (auto* item = engine::as<ListItem>(row)) item->refresh();
}
