/*
 * Builds a popup with a title, one row of reward cells and a button that does no more than post
 * CLOSE. create() stores the options that wqviewinit() turns into the title and the button
 * picture. setData() then has the installed cell maker build the cells and puts them into a new
 * list, and it may be called again to replace them.
 */
#include "pve/LianwuRewardUI.h"

#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "ui/List.h"
#include "ui/WQButton.h"

namespace {
LianwuRewardUI::CellMaker g_cellMaker = nullptr;

constexpr int kListWidth = 500;
constexpr int kListHeight = 120;
constexpr float kCellWidth = 108;
constexpr float kCellStep = 105;
constexpr float kListTopBelowPanel = 75;
}  // namespace

void LianwuRewardUI::setCellMaker(CellMaker maker) { g_cellMaker = maker; }

LianwuRewardUI* LianwuRewardUI::create(bool continuation, const std::string& title, bool finished) {
    auto* popup = new LianwuRewardUI();
    // The three options must be in place before the popup is initialised, because wqviewinit()
    // reads them.
    popup->m_continuation = continuation;
    popup->m_title = title;
    popup->m_finished = finished;
    popup->initData(kWidth, kHeight, true);
    return finishCreate(popup);
}

LianwuRewardUI::~LianwuRewardUI() { engine::safeRelease(m_cells); }

void LianwuRewardUI::wqviewinit() {
    setTitle(m_title.empty() ? TextManager::getInstance()->getTextByTid("tqd_370") : m_title);
    if (m_continuation)
        m_buttonImage = m_finished ? "btn_tiaozhanwancheng.png" : "btn_jixutiaozhan_0.png";
    else
        m_buttonImage = "btn_queding_0.png";
    m_button = WQButton::create(m_buttonImage);
    m_button->setName("lianwu_reward_ok");
    m_button->setxas3(getCenterButtonX());
    // The panel's own bottom row: the shared row at 550 lies inside a panel this low.
    m_button->setyas3(getPanelY() + getPanelHeight() - m_button->getContentSize().height - 25);
    m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&LianwuRewardUI::onButton),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button);
}

void LianwuRewardUI::setData(engine::Array* rewards) {
    if (m_list) {
        m_list->removeFromParentAndCleanup(true);
        m_list = nullptr;
    }
    engine::safeRelease(m_cells);
    m_cells = engine::Array::create();
    // The popup keeps this array beyond the call, so it holds a reference of its own; the next
    // setData(), onExit() or the destructor gives it up.
    m_cells->retain();
    // Null rewards give an empty list. A reward without a cell is logged and skipped, so there can
    // be fewer cells than rewards.
    for (std::size_t i = 0; rewards && i < rewards->count(); ++i) {
        WQLayer* cell = g_cellMaker ? g_cellMaker(rewards->objectAt(i), !m_continuation) : nullptr;
        if (!cell) {
            engine::log("LianwuRewardUI: no cell for reward %zu", i);
            continue;
        }
        m_cells->add(cell);
    }
    // The last cell counts with its full width, the others with the step: three cells take 105 * 2
    // + 108 = 318, and five would take 528, which the next line cuts to 500.
    const float used = m_cells->count() == 0 ? 0 : kCellStep * static_cast<float>(m_cells->count() - 1) + kCellWidth;
    const float width = used < kListWidth ? used : kListWidth;
    m_list = List::create(m_cells, kListWidth, kListHeight, 0, 0, {kCellStep, static_cast<float>(kListHeight)}, nullptr,
                          nullptr, true, true);
    // Centred on what the cells take, within the list's width; a cell's caption reaches past
    // its 105 points, so the list keeps a margin of its own on the left.
    m_list->setxas3(getPanelX() + (getPanelWidth() - width) / 2);
    m_list->setyas3(getPanelY() + kListTopBelowPanel);
    addChild(m_list);
}

void LianwuRewardUI::onButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // The opener removes the popup on CLOSE, so the guard keeps it alive until the dispatch
    // returns.
    engine::RetainGuard keep(this);
    WQEvent::dispatchEvent(WQEvent::create(CLOSE, nullptr));
}

void LianwuRewardUI::onExit() {
    ScalePopUI::onExit();
    if (m_button)
        m_button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&LianwuRewardUI::onButton),
                                                         engine::ControlEvent::kTouchUpInside);
    engine::safeRelease(m_cells);
}
