/*
 * Draws the row of one tower and posts the player's wish to reset or enter it. The number of
 * passed layers, taken from the record by tower_rules::passedLayers, feeds the progress label, the
 * enter button's frame and the checks in onButton. setTowerInfo swaps the record and updates the
 * label and the enter button in place, so the row need not be rebuilt after a change. The player's
 * level is read from GlobalData whenever it is needed and is not stored in the row.
 */
#include "pve/SingleTowerSlot.h"

#include <string>

#include "core/GlobalData.h"
#include "core/events/ChuangGuanEvent.h"
#include "data/SysTowerInfo.h"
#include "data/UserData.h"
#include "data/UserTowerInfo.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "pve/TowerRules.h"
#include "pve/TowerText.h"
#include "ui/ImageSlot.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {
using tower_text::styled;
using tower_text::text;

// These names are how onButton tells its two senders apart, so they must stay different from each
// other.
constexpr const char* kReset = "reset";
constexpr const char* kEnter = "enter";

// Gives 0 while the user or hero data is missing, so a tower with an unlock level above 0 then
// counts as closed.
int playerLevel() {
    const UserData* user = GlobalData::user;
    const UserZhuJiaoData* hero = user ? user->getUserZhuJiaoData() : nullptr;
    return hero ? hero->getLevel() : 0;
}

// A record at floor 2, layer 3 gives 2 x 5 + 3 - 6 = 7 and so "7/25"; no record gives "0/25".
std::string progressText(const UserTowerInfo* record) {
    return std::to_string(tower_rules::passedLayers(record)) + "/" + std::to_string(tower_rules::kLayers);
}
}  // namespace

SingleTowerSlot* SingleTowerSlot::create(SysTowerInfo* tower, UserTowerInfo* record) {
    auto* slot = new SingleTowerSlot();
    slot->m_tower.reset(tower);
    slot->m_record.reset(record);
    return finishCreate(slot);
}

int SingleTowerSlot::getTowerId() const { return m_tower ? m_tower->getId() : 0; }

// Reaching the unlock level exactly is enough: level 20 opens a tower that asks for 20. Without a
// tower row the answer is false.
bool SingleTowerSlot::levelTooLow() const { return m_tower && playerLevel() < m_tower->getUnlocklevel(); }

void SingleTowerSlot::wqviewinit() {
    createBG(kWidth, kHeight);
    SetRealSize({kWidth, kHeight});
    // Without a tower row the buttons and the progress label stay null, which is why onExit and
    // setTowerInfo test them.
    if (!m_tower) return;
    addChild(styled(200, 40, m_tower->getName(), "subpaneltitle", 12, 10));
    if (levelTooLow())
        addChild(
            styled(170, 30, text("tqd_471") + std::to_string(m_tower->getUnlocklevel()), "subpanelhighlight", 250, 16));
    m_progress = styled(100, 30, progressText(m_record.get()), "poptext", 500, 16);
    addChild(m_progress);
    ImageSlot* picture = ImageSlot::create(m_tower->getImageid(), 1);
    picture->setxas3(25);
    picture->setyas3(49);
    addChild(picture);
    addChild(styled(400, 100, m_tower->getDesc(), "poptext", 150, 50, true));
    addChild(styled(400, 40, text("tqd_472") + m_tower->getRewarddesc(), "subpanelhighlight", 150, 145));

    m_reset = WQButton::create("btn_reset_0.png");
    m_reset->setName(kReset);
    m_reset->setxas3(90);
    m_reset->setyas3(188);
    // Below the unlock level the reset button is hidden but still created, so getResetButton stays
    // valid.
    m_reset->setVisible(!levelTooLow());
    m_reset->addTargetWithActionForControlEvents(this, engine::controlSelector(&SingleTowerSlot::onButton),
                                                 engine::ControlEvent::kTouchUpInside);
    addChild(m_reset);
    // The level is tested before the progress, so a tower that is closed to the player shows as
    // unopened whatever its record says. With 24 layers passed the enter frame still shows; only
    // 25 brings the passed one.
    const char* frame = levelTooLow()                                                      ? "btn_unopen_0.png"
                        : tower_rules::passedLayers(m_record.get()) < tower_rules::kLayers ? "btn_enter_0.png"
                                                                                           : "btn_passed_0.png";
    m_enter = WQButton::create(frame);
    m_enter->setName(kEnter);
    m_enter->setxas3(390);
    m_enter->setyas3(188);
    m_enter->addTargetWithActionForControlEvents(this, engine::controlSelector(&SingleTowerSlot::onButton),
                                                 engine::ControlEvent::kTouchUpInside);
    addChild(m_enter);
}

void SingleTowerSlot::onExit() {
    ScrollItemLarge::onExit();
    for (WQButton* button : {m_reset, m_enter})
        if (button)
            button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&SingleTowerSlot::onButton),
                                                           engine::ControlEvent::kTouchUpInside);
}

// A null record is allowed and reads as nothing passed, which leaves the enter button enabled.
void SingleTowerSlot::setTowerInfo(UserTowerInfo* record) {
    m_record.reset(record);
    if (m_progress) m_progress->setString(progressText(record));
    if (!m_enter) return;
    if (tower_rules::passedLayers(record) >= tower_rules::kLayers) {
        m_enter->setEnable(false);
    } else {
        // After a reset the button may still be disabled and show the passed frame, so both the
        // image and the enabled state are set back.
        m_enter->setBgImg("btn_enter_0.png");
        m_enter->setEnable(true);
    }
}

void SingleTowerSlot::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    // Keeps the row alive while listeners handle the event, as they may remove it from the list.
    engine::RetainGuard keep(this);
    auto* button = dynamic_cast<WQButton*>(sender);
    if (!button || !m_tower) return;
    const int passed = tower_rules::passedLayers(m_record.get());
    // Both events carry the same payload, so it is built once before the branch.
    auto* payload = engine::Array::createWith({engine::Integer::create(getTowerId())});
    if (button->getName() == kReset) {
        // With no layer passed there is nothing to reset, so the player gets a message and no
        // request goes out. floatText returns void, which lets one statement show the message and
        // leave.
        if (passed == 0) return tower_text::floatText(text("tqd_473"));
        WQEvent::dispatchEvent(ChuangGuanEvent::create(ChuangGuanEvent::RESET_SINGLETOWER, payload));
        return;
    }
    // The enter button stays touchable below the unlock level so that the touch can tell the
    // player which level is needed.
    if (levelTooLow()) return tower_text::floatText(std::to_string(m_tower->getUnlocklevel()) + text("tqd_474"));
    // passedLayers is clamped to 25, so this holds only for a fully passed tower.
    if (passed > tower_rules::kLayers - 1) return tower_text::floatText(text("tqd_475"));
    WQEvent::dispatchEvent(ChuangGuanEvent::create(ChuangGuanEvent::LOGIN_SINGLETOWER, payload));
}
