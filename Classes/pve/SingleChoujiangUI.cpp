/*
 * Runs the reward wheel of a tower layer from the first spin through paid re-draws to the claim.
 * The record decides the outcome: its getInt5() is the index of the drawn cell and its getValues()
 * lists the cells given up, so the spin only plays out a known result. The first draw goes
 * straight to startChouJiang(), while a re-draw asks the server and spins when onChongchou() has
 * stored the new record. onSpinTick() then moves the light, and on the tick after the last step it
 * sets the buttons again and starts the cell's after-image.
 */
#include "pve/SingleChoujiangUI.h"

#include <string>

#include "core/ErrorStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/events/ChuangGuanEvent.h"
#include "data/ResourceType.h"
#include "data/SysTowerChongchouInfo.h"
#include "data/SysTowerLayerInfo.h"
#include "data/UserData.h"
#include "data/UserResourceData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserTowerData.h"
#include "data/UserTowerInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pve/SingleChoujiangSlot.h"
#include "pve/TowerLinks.h"
#include "pve/TowerRules.h"
#include "pve/TowerText.h"
#include "ui/ResLabel.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
using tower_text::text;

constexpr int kCells = 8;
// The ring, clockwise about the draw button, index 0 first.
constexpr float kCellX[kCells] = {120, 273, 420, 420, 420, 273, 120, 120};
// Pairs with kCellX by index: cell 2 is the corner (420, 200), and cell 7 at (120, 320) leads back
// to cell 0.
constexpr float kCellY[kCells] = {200, 200, 200, 320, 440, 440, 440, 320};
constexpr const char* kDrawName = "choujiang";
constexpr const char* kClaimName = "lingqu";
constexpr int kCoinType = 1;
constexpr int kExpType = 31;

// Gives -1 for a missing array or an entry that is not an Integer; the callers' range checks then
// skip it.
int intAt(const engine::Array* array, std::size_t i) {
    const auto* value = array ? engine::as<engine::Integer>(array->objectAt(i)) : nullptr;
    return value ? value->getValue() : -1;
}
}  // namespace

SingleChoujiangUI* SingleChoujiangUI::create(UserTowerInfo* record, SysTowerLayerInfo* layer, bool first) {
    auto* wheel = new SingleChoujiangUI();
    wheel->m_record.reset(record);
    wheel->m_layer.reset(layer);
    wheel->m_first = first;
    // A first opening starts at cell 0 and so does not give the result away. A reopened wheel
    // starts at the drawn cell, from which a re-draw goes on.
    wheel->m_lit = first || !record ? 0 : record->getInt5();
    if (wheel->m_lit < 0 || wheel->m_lit >= kCells) wheel->m_lit = 0;
    wheel->initType(0, false);
    return finishCreate(wheel);
}

void SingleChoujiangUI::wqviewinit() {
    setTitle(text("tqd_370"));
    addChild(tower_text::plain(460, 30, text("tqd_458"), 18, 90, 145));
    for (float y : {180.0f, 570.0f})
        if (WQImage* line = WQImage::create("line.png")) {
            line->setxas3(85);
            line->setyas3(y);
            addChild(line);
        }
    addChild(tower_text::plain(400, 40, text("tqd_459"), 18, 105, 590));
    // Without a layer row both gains read +0.
    const int coins = m_layer ? m_layer->getRewardtongqian() : 0;
    const int exp = m_layer ? m_layer->getRewardexp() : 0;
    const std::pair<int, int> gains[] = {{kCoinType, coins}, {kExpType, exp}};
    const float gainX[] = {185, 375};
    for (int i = 0; i < 2; ++i) {
        ResLabel* gain = ResLabel::create(gains[i].first, 20);
        gain->setText("+" + std::to_string(gains[i].second));
        gain->setTextColor(TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
        gain->setxas3(gainX[i]);
        gain->setyas3(595);
        addChild(gain);
    }
    m_claim = WQButton::create("btn_getreward_0.png");
    // onButton() serves both buttons and tells them apart by this name.
    m_claim->setName(kClaimName);
    m_claim->setxas3(getCenterButtonX());
    m_claim->setyas3(getBottomButtonPosY());
    m_claim->addTargetWithActionForControlEvents(this, engine::controlSelector(&SingleChoujiangUI::onButton),
                                                 engine::ControlEvent::kTouchUpInside);
    addChild(m_claim);

    engine::Array* rewards = m_record ? m_record->getRewards() : nullptr;
    // Positions past the eighth have no place in the ring. An entry that is not a UserResourceData
    // still gets a cell, without a reward, so that an index in m_cells stays the index in the
    // record's rewards.
    for (std::size_t i = 0; rewards && i < rewards->count() && i < kCells; ++i) {
        SingleChoujiangSlot* cell = SingleChoujiangSlot::create(engine::as<UserResourceData>(rewards->objectAt(i)));
        cell->setxas3(kCellX[i]);
        cell->setyas3(kCellY[i]);
        addChild(cell);
        // Registered once it took the popup's priority: a tap registration keeps its priority.
        cell->addTargetWithActionForControlEvents(this, engine::callfuncO(&SingleChoujiangUI::onCellTapped));
        m_cells.push_back(cell);
    }
    m_draw = WQButton::create("btn_choujiang_0.png");
    m_draw->setName(kDrawName);
    // Centres the button on a width of 640: one 140 wide would start at 250.
    m_draw->setxas3((640 - m_draw->getwidth()) / 2);
    m_draw->setyas3(325);
    m_draw->addTargetWithActionForControlEvents(this, engine::controlSelector(&SingleChoujiangUI::onButton),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(m_draw);
    m_caption = tower_text::plain(173, 60, "", 22, m_draw->getxas3(), 400);
    m_caption->sethAlign(engine::TextHAlignment::Center);
    addChild(m_caption);
    // Before the first spin nothing is marked, as the record already holds the drawn cell.
    if (!m_first && m_record) {
        const int drawn = m_record->getInt5();
        if (drawn >= 0 && drawn < static_cast<int>(m_cells.size()))
            m_cells[static_cast<std::size_t>(drawn)]->setselected(true);
        engine::Array* givenUp = m_record->getValues();
        for (std::size_t i = 0; givenUp && i < givenUp->count(); ++i) {
            const int cell = intAt(givenUp, i);
            if (cell >= 0 && cell < static_cast<int>(m_cells.size()))
                m_cells[static_cast<std::size_t>(cell)]->setGiveUp();
        }
    }
    // Must come last: refreshBtnView() uses the caption and both buttons without checking for
    // null.
    refreshBtnView();
}

void SingleChoujiangUI::onExit() {
    PopUI::onExit();
    // Stops the timer, so a spin cut short by leaving is not finished later.
    unschedule(&SingleChoujiangUI::onSpinTick);
    m_spinning = false;
    for (WQButton* button : {m_claim, m_draw})
        if (button)
            button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&SingleChoujiangUI::onButton),
                                                           engine::ControlEvent::kTouchUpInside);
}

// Before the first spin only drawing is possible. Afterwards the reward can be claimed, and
// drawing again depends on there being a price for it.
void SingleChoujiangUI::refreshBtnView() {
    if (m_first) {
        m_caption->setfontSize(20);
        m_caption->setString(text("tqd_460"));
        m_draw->setEnable(true);
        m_claim->setEnable(false);
        return;
    }
    m_claim->setEnable(true);
    const int givenUp = m_record && m_record->getValues() ? static_cast<int>(m_record->getValues()->count()) : 0;
    m_caption->setfontSize(15);
    // Prices are looked up by the number of the re-draw: with no cell given up row 1 applies, with
    // two given up row 3. Where no row is left, the re-draws are used up and the button goes off.
    if (const SysTowerChongchouInfo* price = SysDataConfig::getTowerChongchouInfo(givenUp + 1)) {
        m_draw->setEnable(true);
        m_caption->setString(text("tqd_461") + "\n(" + std::to_string(price->getValue()) + " " +
                             ResourceType::getResName(price->getPricetype()) + ")");
    } else {
        m_draw->setEnable(false);
        m_caption->setString(text("tqd_462"));
    }
}

void SingleChoujiangUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    auto* button = dynamic_cast<WQButton*>(sender);
    if (!button || !m_record) return;
    if (button->getName() == kClaimName) {
        // Claiming sends only the tower id to the listeners; the wheel neither pays out the reward
        // nor closes itself here.
        WQEvent::dispatchEvent(
            ChuangGuanEvent::create(ChuangGuanEvent::CHUANGGUAN_LINGQU,
                                    engine::Array::createWith({engine::Integer::create(m_record->getTowerId())})));
        return;
    }
    // Turned off so that a second tap cannot start another draw during this one. refreshBtnView()
    // sets it again when the spin ends.
    m_draw->setEnable(false);
    if (m_first) {
        // Cleared before the spin, so that refreshBtnView() at its end offers the claim and the
        // re-draw.
        m_first = false;  // the server drew the cell already
        startChouJiang();
        return;
    }
    CNetWorkManager* net = Global::getNetworkManager();
    if (!net) {
        engine::log("SingleChoujiangUI: no connection for %s", ChuangGuanHandlerNames::CHONGCHOU);
        return;
    }
    net->getDataManager()->sendCmd(ChuangGuanHandlerNames::CHONGCHOU,
                                   engine::Array::createWith({engine::Integer::create(m_record->getTowerId())}), this,
                                   engine::callfuncO(&SingleChoujiangUI::onChongchou), kTimeout);
}

void SingleChoujiangUI::onChongchou(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, ChuangGuanHandlerNames::CHONGCHOU);
    if (reply.succeeded() && (!reply.hasArray(1) || !reply.hasArray(2)))
        engine::log("SingleChoujiangUI: %s reply lacks its parts", ChuangGuanHandlerNames::CHONGCHOU);
    // Both parts are needed before anything is changed: part 1 is the resource change, part 2 the
    // new tower record. A successful reply without them is shown as error 1, since its own code
    // names no failure.
    if (!reply.succeeded() || !reply.hasArray(1) || !reply.hasArray(2)) {
        tower_text::floatText(ErrorStringUtil::getErrorString(reply.succeeded() ? 1 : reply.code()));
        return;
    }
    UserData* user = GlobalData::user;
    UserTowerData* towers = user ? user->getUserTowerData() : nullptr;
    if (user) {
        UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
        change->loadFromPack(reply.at(1));
        // Brings the player's resources up to date with the change the server sent.
        user->exchangeResource(change);
    }
    UserTowerInfo* record = UserTowerInfo::create();
    record->loadFromPacket(reply.at(2));
    if (towers) {
        towers->putNewTowerInfo(record);
        // If the store holds a record for this tower, the wheel uses that object, so that both
        // read the same data.
        if (UserTowerInfo* stored = towers->getUserTowerInfo(record->getTowerId())) record = stored;
    }
    m_record.reset(record);
    engine::Array* givenUp = record->getValues();
    // The whole list is gone through again; setGiveUp() does nothing on cells that already have
    // their mask.
    for (std::size_t i = 0; givenUp && i < givenUp->count(); ++i) {
        const int cell = intAt(givenUp, i);
        if (cell >= 0 && cell < static_cast<int>(m_cells.size())) m_cells[static_cast<std::size_t>(cell)]->setGiveUp();
    }
    startChouJiang();
}

// A cell of -1 matches no index and so clears every mark.
void SingleChoujiangUI::selectOnly(int cell) {
    for (std::size_t i = 0; i < m_cells.size(); ++i) m_cells[i]->setselected(static_cast<int>(i) == cell);
}

// Sets up the step count and the timer; the light itself moves in onSpinTick(). At 0.15 seconds a
// tick, 16 steps would take 2.4 seconds.
void SingleChoujiangUI::startChouJiang() {
    const int target = m_record ? m_record->getInt5() : 0;
    m_steps = tower_rules::spinSteps(m_lit, target < 0 || target >= kCells ? 0 : target);
    m_done = 0;
    m_spinning = true;
    // Removes a timer still running, so that the steps are counted by one timer only.
    unschedule(&SingleChoujiangUI::onSpinTick);
    schedule(&SingleChoujiangUI::onSpinTick, kStepSeconds);
}

void SingleChoujiangUI::onSpinTick(float /*dt*/) {
    engine::RetainGuard keep(this);
    if (m_done < m_steps) {
        ++m_done;
        // Wraps round the ring: after cell 7 comes (7 + 1) % 8 = 0.
        m_lit = (m_lit + 1) % kCells;
        selectOnly(m_lit);
        return;
    }
    unschedule(&SingleChoujiangUI::onSpinTick);
    m_spinning = false;
    const int target = m_record ? m_record->getInt5() : 0;
    // Read from the record again, so the light ends on the drawn cell whatever the step count was.
    m_lit = target < 0 || target >= kCells ? 0 : target;
    refreshBtnView();
    // The mark is taken off because the after-image sets it again at its end.
    selectOnly(-1);
    // The record may have held fewer than eight rewards, so the cell is checked against those
    // built.
    if (m_lit < static_cast<int>(m_cells.size())) m_cells[static_cast<std::size_t>(m_lit)]->startCanyingEffectSelect();
}

void SingleChoujiangUI::onCellTapped(engine::Object* cell) {
    engine::RetainGuard keep(this);
    auto* slot = dynamic_cast<SingleChoujiangSlot*>(cell);
    // Resource cells have no detail object, so a tap on them does nothing.
    if (!slot || !slot->getDetailData()) return;
    TowerLinks::showCardDetail(slot->getDetailData(), nullptr);
}
