/*
 * Compares a couple's level, stones and coins with what a ring row asks for, shows the three as
 * "have/need" lines, and lets the forge button act on the outcome. The comparison is made once, in
 * wqviewinit(), and kept in three flags, so amounts that change while the popup is open do not
 * alter the answer. onForge() either shows the reason for a refusal or posts the ring row; the
 * forging itself and the closing are left to whoever listens.
 */
#include "pvp_social/QiangQinDaZaoUI.h"

#include "core/DesignSize.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/SysHunJieLevelInfo.h"
#include "data/SysXiaLvLevelInfo.h"
#include "data/UserData.h"
#include "data/UserXiaLvListDataInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "pvp_social/IntimacyRules.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {
// Positions in the couple's record: 2 feeds the level lookup, 4 is compared with the stone cost,
// and 5 selects the ring row.
constexpr std::size_t kLuck = 2;
constexpr std::size_t kStones = 4;
constexpr std::size_t kRing = 5;

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

WQLabel* line(float w, const std::string& value) {
    WQLabel* l = TextFieldManager::createCommonText(w, 30, value, TextFieldManager::DEFAULT_FONT, 20,
                                                    TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    l->sethAlign(engine::TextHAlignment::Left);
    l->setvAlign(engine::TextVAlignment::Center);
    return l;
}
}  // namespace

QiangQinDaZaoUI* QiangQinDaZaoUI::create(UserXiaLvListDataInfo* couple) {
    auto* popup = new QiangQinDaZaoUI();
    // A null couple becomes an empty record, so the getInt() calls need no check.
    popup->m_couple.reset(couple ? couple : UserXiaLvListDataInfo::create());
    popup->initType(0, true);
    return finishCreate(popup);
}

QiangQinDaZaoUI::~QiangQinDaZaoUI() = default;

void QiangQinDaZaoUI::wqviewinit() {
    setNeedClose(true);
    setTitle(text("tqd_617"));
    m_forge = WQButton::create("btn_dazao_0.png");
    m_forge->setName("shengji");
    m_forge->setxas3(getCenterButtonX());
    m_forge->setyas3(getBottomButtonPosY());
    m_forge->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinDaZaoUI::onForge),
                                                 engine::ControlEvent::kTouchUpInside);
    addChild(m_forge, 3);

    m_ring.reset(intimacy::ringRow(m_couple->getInt(kRing)));
    // The partner level is not stored in the record but looked up from field 2; no matching row
    // counts as level 0.
    const SysXiaLvLevelInfo* reached = intimacy::levelOf(m_couple->getInt(kLuck));
    const int level = reached ? reached->getLevel() : 0;
    const int stones = m_couple->getInt(kStones);
    const int coins = GlobalData::user ? GlobalData::user->getValue(intimacy::kCoins) : 0;
    const SysHunJieLevelInfo* ring = m_ring.get();
    // Without a ring row the needs are all 0; the flags then say little, and onForge() stops on
    // the missing row before it reads them.
    const int needLevel = ring ? ring->getLevel() : 0;
    const int needStones = ring ? ring->getCostXinshi() : 0;
    const int needCoins = ring ? ring->getCostYinliang() : 0;
    // Having exactly enough passes: 20 stones of 20 is not short, 19 of 20 is.
    m_levelShort = level < needLevel;
    m_stonesShort = stones < needStones;
    m_coinsShort = coins < needCoins;

    constexpr float x = (design_size::kWidth - 300) / 2;
    float y = 250;
    const std::string lines[] = {
        text("tqd_618") + std::to_string(level) + "/" + std::to_string(needLevel),
        text("tqd_619") + std::to_string(stones) + "/" + std::to_string(needStones),
        text("tqd_620") + std::to_string(coins) + "/" + std::to_string(needCoins),
    };
    // The lines land at y 250, 300 and 350. The coin line gets 350 instead of 300 in width and
    // keeps the same left edge.
    for (std::size_t i = 0; i < 3; ++i) {
        WQLabel* l = line(i == 2 ? 350 : 300, lines[i]);
        l->setxas3(x);
        l->setyas3(y);
        addChild(l, 2);
        y += 30 + 20;
    }
}

void QiangQinDaZaoUI::onExit() {
    if (m_forge)
        m_forge->removeTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinDaZaoUI::onForge),
                                                        engine::ControlEvent::kTouchUpInside);
    PopUI::onExit();
}

void QiangQinDaZaoUI::onForge(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    SysHunJieLevelInfo* ring = m_ring.get();
    if (!ring) {
        engine::log("intimacy: no ring row for ring level %d, nothing forged", m_couple->getInt(kRing));
        return;
    }
    // A null result means nothing stands in the way; otherwise it is the text id of the message to
    // show.
    if (const char* refusal = intimacy::forgeRefusal(m_levelShort, m_stonesShort, m_coinsShort, ring->getHunjielevel(),
                                                     intimacy::highestRingLevel())) {
        RootServices::floatingMsg(text(refusal));
        return;
    }
    // The listener receives the ring row the needs were read from.
    WQEvent::dispatchEvent(WQEvent::create(SHENGJI, engine::Array::createWith({ring})));
}

// Going back only posts CLOSE; the popup does not remove itself here.
void QiangQinDaZaoUI::returnHandler() { WQEvent::dispatchEvent(WQEvent::create(CLOSE, engine::Array::create())); }
