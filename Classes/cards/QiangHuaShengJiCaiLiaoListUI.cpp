/*
 * Shows the chosen upgrade materials as a horizontal row of cells and turns taps into a request
 * for materials. Each change of materials goes through addCaiLiao, which makes a fresh cell array,
 * and showCells, which replaces the whole list view with one over it. The target id affects just
 * the answer to a tap, not the cells.
 */
#include "cards/QiangHuaShengJiCaiLiaoListUI.h"

#include "cards/BaseCardSlot.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "ui/List.h"
#include "ui/MainGuide.h"
#include "ui/ResLoader.h"
#include "ui/WQImage.h"

namespace {
constexpr float kCellWidth = 108;
constexpr float kCellHeight = 95;
constexpr int kViewWidth = 526;
constexpr int kViewHeight = 95;

// The empty picture stands in for a missing image so that a cell is still added; the padding loop
// in addCaiLiao counts cells and relies on each pass adding one.
WQImage* cellPicture(const char* name) {
    WQImage* picture = WQImage::create(name);
    return picture ? picture : WQImage::createEmpty();
}
}  // namespace

QiangHuaShengJiCaiLiaoListUI* QiangHuaShengJiCaiLiaoListUI::create() {
    return finishCreate(new QiangHuaShengJiCaiLiaoListUI());
}

QiangHuaShengJiCaiLiaoListUI::~QiangHuaShengJiCaiLiaoListUI() { engine::safeRelease(m_cells); }

void QiangHuaShengJiCaiLiaoListUI::wqviewinit() {
    ResLoader::create()->load("card", nullptr, nullptr);
    if (WQImage* base = WQImage::create("diban_hero.png")) {
        base->setxas3(5);
        base->setyas3(604);
        addChild(base);
    }
    initshow();
}

void QiangHuaShengJiCaiLiaoListUI::initshow() { addCaiLiao(nullptr); }

void QiangHuaShengJiCaiLiaoListUI::reset() { addCaiLiao(nullptr); }

void QiangHuaShengJiCaiLiaoListUI::addCaiLiao(engine::Array* list) {
    engine::Array* cells = engine::Array::create();
    UserCardData* cards = GlobalData::user ? GlobalData::user->getUserCardData() : nullptr;
    if (list)
        for (const engine::Object* element : *list) {
            const auto* id = engine::as<engine::Integer>(element);
            UserCardInfo* card = id && cards ? cards->get_CardInfoByUserCardId(id->getValue()) : nullptr;
            // An id whose card is no longer in the store gets no cell, and the padding fills its
            // place.
            if (!card) continue;
            BaseCardSlot* slot = BaseCardSlot::create(card);
            slot->setneedEvent(false);
            cells->add(slot);
        }
    while (cells->count() < kSlotCount - 1) cells->add(cellPicture("btn_add_card.png"));
    cells->add(cellPicture("btn_add_material.png"));
    showCells(cells);
}

void QiangHuaShengJiCaiLiaoListUI::showCells(engine::Array* cells) {
    // The new array is held in m_cells for getCells; the old list view leaves the layer before its
    // successor is created, so two rows never overlap.
    engine::assignRetained(m_cells, cells);
    if (m_list) m_list->removeFromParentAndCleanup(true);
    m_list = List::create(cells, kViewWidth, kViewHeight, 0, 0, {kCellWidth, kCellHeight}, this,
                          engine::callfuncO(&QiangHuaShengJiCaiLiaoListUI::cellTapped), true, true);
    m_list->setxas3(57);
    m_list->setyas3(616);
    addChild(m_list);
}

void QiangHuaShengJiCaiLiaoListUI::cellTapped(engine::Object* /*cell*/) {
    if (m_targetCardId == 0) {
        RootServices::floatingMsg(TextManager::getInstance()->getTextByTid("tqd_578"));
        return;
    }
    if (MainGuide* guide = RootServices::tutorial()) guide->todoTrigger();
    WQEvent::dispatchEvent(WQEvent::create(ZENGJIA_CAILIAO, engine::Array::create()));
}
