/*
 * Runs the reward pick as a small state machine driven by three inputs: a tapped cell, a
 * one-second tick and the pushed result. `m_ready` says that a result may be shown, and is set by
 * a pick or by the countdown's end; `m_hasResult` says that one has arrived. Cells report taps
 * through the notification centre, and the popup alone decides whether a tap counts. A result is
 * shown at once if the popup is ready, otherwise when the countdown ends. If none comes, the claim
 * button is enabled after a further wait.
 */
#include "pve/ZuduiChoujiangUI.h"

#include "core/Global.h"
#include "core/RootServices.h"
#include "core/WQCallbackContainer.h"
#include "core/events/ChuangGuanEvent.h"
#include "data/UserResourceData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pve/TowerLinks.h"
#include "pve/TowerText.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
using tower_text::styled;
using tower_text::text;

// Distance between neighbours in the grid of three columns and two rows, used for the face-down
// cells and for the rewards that replace them.
constexpr float kStepX = 162;
constexpr float kStepY = 230;
}  // namespace

// --- one cell ---

ZuduiChoujiangSlot* ZuduiChoujiangSlot::create(int index) {
    auto* slot = new ZuduiChoujiangSlot();
    slot->m_index = index;
    return finishCreate(slot);
}

// The image sits in a layer of its own that takes the image's size, and this layer is what gets
// tapped. Without the image the layer still exists, so the handlers can be attached.
void ZuduiChoujiangSlot::wqviewinit() {
    m_background = WQLayer::create();
    if (WQImage* bg = WQImage::create("zudui_reward_bg.png")) {
        m_background->addChild(bg);
        m_background->SetRealSize({bg->getwidth(), bg->getheight()});
    }
    m_background->setxas3(10);
    m_background->setyas3(10);
    addChild(m_background);
}

void ZuduiChoujiangSlot::onEnter() {
    WQLayer::onEnter();
    // A tap registration keeps the priority it is made with: made once the popup handed its own down.
    m_background->removeTargetWithActionForControlEvents();
    m_background->addTargetWithActionForControlEvents(this, engine::callfuncO(&ZuduiChoujiangSlot::onTapped));
}

// Pairs with `onEnter`, so a cell off the stage holds no tap registration.
void ZuduiChoujiangSlot::onExit() {
    if (m_background) m_background->removeTargetWithActionForControlEvents();
    WQLayer::onExit();
}

// The cell doesn't mark itself; it posts its index, and the popup calls `setselected` if it
// accepts the pick. A tap on a second cell therefore leaves no mark.
void ZuduiChoujiangSlot::onTapped(engine::Object* /*sender*/) {
    engine::RetainGuard keep(this);
    WQEvent::dispatchEvent(ChuangGuanEvent::create(ChuangGuanEvent::ZUDUI_REWARDSEL,
                                                   engine::Array::createWith({engine::Integer::create(m_index)})));
}

void ZuduiChoujiangSlot::setselected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    // Deselecting a cell that was never selected creates no image; once made, the mark is just
    // shown or hidden.
    if (!m_mark && selected) {
        m_mark = WQImage::create("zudui_rewardsel.png");
        if (m_mark) addChild(m_mark, 1);
    }
    if (m_mark) m_mark->setVisible(selected);
}

// --- the pick ---

ZuduiChoujiangUI* ZuduiChoujiangUI::create(int layerId, int teamId, engine::Object* target,
                                           engine::SelCallFuncO selector) {
    // The fields are filled before `finishCreate`, so initialisation finds them set. The callback
    // container is retained here and released in the destructor, which keeps it usable for as long
    // as the popup lives.
    auto* pick = new ZuduiChoujiangUI();
    pick->m_layerId = layerId;
    pick->m_teamId = teamId;
    pick->m_callback = WQCallbackContainer::create();
    pick->m_callback->retain();
    pick->m_callback->setCallBackFunc(target, selector, nullptr);
    pick->initType(1, true);
    return finishCreate(pick);
}

ZuduiChoujiangUI::~ZuduiChoujiangUI() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::safeRelease(m_callback);
}

void ZuduiChoujiangUI::wqviewinit() {
    setTitle(text("tqd_370"));
    WQLabel* rule = styled(460, 30, text("tqd_476"), "subpanelhighlight", 90, 145);
    rule->setfontSize(18);
    addChild(rule);
    m_claim = WQButton::create("btn_getreward_0.png");
    m_claim->setName("lingqu");
    m_claim->setxas3(getCenterButtonX());
    m_claim->setyas3(getBottomButtonPosY());
    // Stays disabled until `showResult` runs or `onSecond` gives up waiting.
    m_claim->setEnable(false);
    m_claim->addTargetWithActionForControlEvents(this, engine::controlSelector(&ZuduiChoujiangUI::onClaim),
                                                 engine::ControlEvent::kTouchUpInside);
    addChild(m_claim);
    m_hint = styled(640, 30, text("tqd_477"), "subpanelhighlight", 0, 600);
    m_hint->sethAlign(engine::TextHAlignment::Center);
    addChild(m_hint);
    m_countdownLabel = styled(250, 30, text("tqd_478") + std::to_string(kCountdown), "subpanelhighlight", 200, 635);
    addChild(m_countdownLabel);
    // Cells fill row by row. Cell 4 is in column 1, row 1: x = 1 * 162 + 80 = 242 and y = 1 * 230
    // + 180 = 410. Its place in `m_cells` equals the index it posts, which `onRewardSel` relies
    // on.
    for (int i = 0; i < kCells; ++i) {
        ZuduiChoujiangSlot* cell = ZuduiChoujiangSlot::create(i);
        cell->setxas3(static_cast<float>(i % 3) * kStepX + 80);
        cell->setyas3(static_cast<float>(i / 3) * kStepY + 180);
        addChild(cell);
        m_cells.push_back(cell);
    }
    schedule(&ZuduiChoujiangUI::onSecond, 1.0f);
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&ZuduiChoujiangUI::onRewardSel),
                                                           ChuangGuanEvent::ZUDUI_REWARDSEL);
}

// Stops the tick and the observer and lowers the mask, which would otherwise stay over the screen
// after the popup has gone.
void ZuduiChoujiangUI::onExit() {
    unschedule(&ZuduiChoujiangUI::onSecond);
    raiseMask(false);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    if (m_claim)
        m_claim->removeTargetWithActionForControlEvents(this, engine::controlSelector(&ZuduiChoujiangUI::onClaim),
                                                        engine::ControlEvent::kTouchUpInside);
    PopUI::onExit();
}

// `m_masked` keeps adding and removing in balance: raising twice adds one mask, and lowering when
// none was raised leaves the shared screen mask untouched.
void ZuduiChoujiangUI::raiseMask(bool up) {
    if (up == m_masked) return;
    m_masked = up;
    if (up)
        RootServices::addScreenMask(true, false);
    else
        RootServices::removeScreenMask(false);
}

void ZuduiChoujiangUI::onRewardSel(engine::Object* event) {
    engine::RetainGuard keep(this);
    const ReplyReader data(dynamic_cast<WQEvent*>(event) ? dynamic_cast<WQEvent*>(event)->getData() : nullptr,
                           ChuangGuanEvent::ZUDUI_REWARDSEL);
    // A foreign event or one without data gives -1, which the range check below rejects.
    const int index = data.intAt(0, -1);
    if (event) event->release();  // an observer's reference
    // The first pick is final. The `m_shown` test also guards the indexing below, because
    // `showResult` empties `m_cells`.
    if (m_picked >= 0 || m_shown || index < 0 || index >= kCells) return;
    m_picked = index;
    m_cells[static_cast<std::size_t>(index)]->setselected(true);
    m_ready = true;
    // Sent without a reply handler; the outcome arrives separately through `setJiangli`. The pick
    // stands on screen even when there is no connection.
    if (CNetWorkManager* net = Global::getNetworkManager())
        net->getDataManager()->sendCmd(
            ChuangGuanHandlerNames::ZUDUI_XUANZE,
            engine::Array::createWith({engine::Integer::create(m_layerId), engine::Integer::create(m_teamId),
                                       engine::Integer::create(index)}),
            nullptr, nullptr, 20);
    else
        engine::log("ZuduiChoujiangUI: no connection for %s", ChuangGuanHandlerNames::ZUDUI_XUANZE);
    if (m_hint) m_hint->setVisible(false);
    // A result that came before the pick waits for the countdown's end, as for any early result.
}

// Works in two phases. Ticks 1 to 19 count the label down from 19 to 1, and tick 20 shows a
// waiting result or raises the mask. After that each tick adds to `m_waited`, and the tenth, about
// 30 seconds after opening, gives up.
void ZuduiChoujiangUI::onSecond(float /*dt*/) {
    engine::RetainGuard keep(this);
    if (m_countdown > 0) {
        --m_countdown;
        if (m_countdown > 0) {
            if (m_countdownLabel) m_countdownLabel->setString(text("tqd_478") + std::to_string(m_countdown));
            return;
        }
        m_ready = true;
        // The result may already be on screen if the player picked before the countdown ended;
        // then just the tick is stopped.
        if (m_hasResult) {
            unschedule(&ZuduiChoujiangUI::onSecond);
            if (!m_shown) showResult();
            return;
        }
        raiseMask(true);
        return;
    }
    // Waiting for a result that may never come: the mask goes after a while and the claim
    // button lets the player out.
    if (m_hasResult || ++m_waited < kResultWait) return;
    // Giving up doesn't block a late result: `m_ready` is still set until the player claims, so
    // `setJiangli` would still show it.
    unschedule(&ZuduiChoujiangUI::onSecond);
    raiseMask(false);
    engine::log("ZuduiChoujiangUI: no result for team %d after %d s", m_teamId, kCountdown + kResultWait);
    tower_text::floatText(text("zudui_noresult"));
    if (m_countdownLabel) m_countdownLabel->setVisible(false);
    if (m_claim) m_claim->setEnable(true);
}

void ZuduiChoujiangUI::setJiangli(engine::Array* result) {
    engine::RetainGuard keep(this);
    const ReplyReader push(result, ChuangGuanHandlerNames::ZUDUI_GIVEREWARD_NOTIFY);
    engine::Array* records = push.arrayAt(0);
    // Checked before any state changes, so a broken push leaves an earlier result in place.
    if (!records) {
        engine::log("ZuduiChoujiangUI: a result without its rewards; ignored");
        return;
    }
    engine::Array* rewards = engine::Array::create();
    for (std::size_t i = 0; i < records->count(); ++i) {
        UserResourceData* reward = UserResourceData::create();
        reward->loadFromPack(records->objectAt(i));
        rewards->add(reward);
    }
    // The new rewards and takers replace the old ones together, so names from an earlier push
    // cannot appear beside later rewards.
    m_rewards.reset(rewards);
    m_takers.clear();
    if (engine::Array* takers = push.arrayAt(1))
        for (std::size_t i = 0; i < takers->count(); ++i) {
            const ReplyReader pair(engine::as<engine::Array>(takers->objectAt(i)), "taker");
            const int index = pair.intAt(0, -1);
            if (index < 0 || index >= kCells || !pair.hasText(1)) continue;
            // Several takers of one cell share a label, one name per line: A and B on cell 3
            // become A, a line break, then B. Entries with an index outside 0 to 5 or without a
            // name were skipped above.
            std::string& names = m_takers[index];
            names += names.empty() ? pair.textAt(1) : "\n" + pair.textAt(1);
        }
    m_hasResult = true;
    engine::log("ZuduiChoujiangUI: the result of team %d came", m_teamId);
    if (!m_ready) return;  // shown at the countdown's end
    raiseMask(false);
    // While the countdown still runs the tick is left alone; it stops itself on reaching zero.
    if (m_countdown <= 0) unschedule(&ZuduiChoujiangUI::onSecond);
    showResult();
}

// The lists are emptied along with the children, since their raw pointers must not be used after
// the removal.
void ZuduiChoujiangUI::clearResultView() {
    for (WQLayer* cell : m_rewardCells) cell->removeFromParentAndCleanup(true);
    for (WQLabel* label : m_takerLabels) label->removeFromParentAndCleanup(true);
    m_rewardCells.clear();
    m_takerLabels.clear();
}

void ZuduiChoujiangUI::showResult() {
    // Shown once; a later result replaces what is shown.
    clearResultView();
    m_shown = true;
    // Nulled as well as removed, because `onSecond` can still tick after an early result and tests
    // these pointers first.
    for (WQLabel** label : {&m_countdownLabel, &m_hint})
        if (*label) {
            (*label)->removeFromParentAndCleanup(true);
            *label = nullptr;
        }
    for (ZuduiChoujiangSlot* cell : m_cells) cell->removeFromParentAndCleanup(true);
    m_cells.clear();
    // Stops at six even if more rewards came. Reward i takes the place of cell i; the offsets of
    // 90 and 190 are the cell's 80 and 180 plus the 10 by which its background is inset.
    for (std::size_t i = 0; m_rewards && i < m_rewards->count() && i < kCells; ++i) {
        const float x = static_cast<float>(i % 3) * kStepX + 90;
        const float y = static_cast<float>(i / 3) * kStepY + 190;
        if (WQLayer* cell = TowerLinks::makeRewardCell(m_rewards->objectAt(i))) {
            cell->setxas3(x);
            cell->setyas3(y);
            addChild(cell);
            m_rewardCells.push_back(cell);
        }
        // Takers are matched by the reward's position in the list. An untaken reward gets no
        // label, and a name is still shown when no reward cell could be made.
        auto taker = m_takers.find(static_cast<int>(i));
        if (taker == m_takers.end()) continue;
        WQLabel* names = styled(135, 60, taker->second, "subpanelhighlightsmall", x, y + 165);
        names->setfontSize(22);
        names->sethAlign(engine::TextHAlignment::Center);
        addChild(names);
        m_takerLabels.push_back(names);
    }
    if (m_claim) m_claim->setEnable(true);
}

void ZuduiChoujiangUI::onClaim(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    if (!m_ready) return;
    // Cleared before the callback, so a second tap arriving during it does nothing. The callback
    // runs first and the event follows; the guard above keeps the popup alive if the callback
    // closes it.
    m_ready = false;
    m_callback->useCallback(nullptr);
    WQEvent::dispatchEvent(ChuangGuanEvent::create(ChuangGuanEvent::CHUANGGUAN_LINGQU));
}
