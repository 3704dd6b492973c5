/*
 * Shows two columns side by side, with the player's own formation always built locally. For PvE
 * the right column is built in the same call; for PvP `initData` only sends a request, and both
 * columns appear when `onOpponentFormation` gets the reply. Both paths end in `initUI`, which
 * reads `m_pveFlag` to choose the kind of right column. The flag must therefore be set before
 * either path starts. Columns are taken down before new ones are built, while the background and
 * the OK button stay.
 */
#include "pve/ZhanbaoUI.h"

#include <array>

#include "core/Global.h"
#include "core/GlobalData.h"
#include "data/UserBaseData.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserFormationUnit.h"
#include "data/UserRankInfo.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pve/ZhanbaoListUI.h"
#include "pve/ZhanbaoPVEListUI.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

namespace {

constexpr int kRequestTimeout = 20;
constexpr int kDefenceFormation = 2;

/// The opponent's range as the player's own formation would give it: the slots' sums with
/// the player's partner bonus.
engine::Array* opponentFightValues(const engine::Array* slots) {
    // Lower attack, upper attack, lower defence and upper defence, in that order. Summed as 64-bit
    // so that large slots cannot wrap before the clamp below.
    std::array<long long, 4> sums{};
    for (std::size_t i = 0; slots && i < slots->count(); ++i) {
        const auto* slot = engine::as<UserFormationUnit>(slots->objectAt(i));
        if (!slot) continue;
        sums[0] += slot->getAttackLower();
        sums[1] += slot->getAttackUpper();
        sums[2] += slot->getDefenceLower();
        sums[3] += slot->getDefenceUpper();
    }
    const UserData::PartnerBonus bonus =
        GlobalData::user ? GlobalData::user->getXiaLvBonus() : UserData::PartnerBonus{};
    // The addition counts in ten-thousandths: 2500 gives 0.25.
    const float x = static_cast<float>(bonus.addition) / 10000.0f;
    // Adds the percentage share, cut to a whole number, and then the flat bonus. A sum of 1000
    // with x = 0.25 and a flat 30 gives 1000 + 250 + 30 = 1280. The clamp comes before the cast
    // because a value outside the int range would not survive it.
    const auto withBonus = [x](long long sum, long long add) {
        long long v = sum + static_cast<long long>(static_cast<float>(sum) * x) + add;
        if (v > INT32_MAX) v = INT32_MAX;
        if (v < INT32_MIN) v = INT32_MIN;
        return engine::Integer::create(static_cast<int>(v));
    };
    // Attack values take the attack bonus and defence values the defence bonus; the order matches
    // that of the sums.
    return engine::Array::createWith({withBonus(sums[0], bonus.attack), withBonus(sums[1], bonus.attack),
                                      withBonus(sums[2], bonus.defence), withBonus(sums[3], bonus.defence)});
}

}  // namespace

ZhanbaoUI* ZhanbaoUI::create() { return finishCreate(new ZhanbaoUI()); }

void ZhanbaoUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    m_background = WQImage::create(WQImage::COMMON_BG);
    if (m_background) {
        m_background->setxas3(0);
        m_background->setyas3(0);
        addChild(m_background);
    }
    showBackBar("label_xinxi");
}

// Either pointer may be null: before the first report, while a reply is awaited, or after a
// refusal. Both are cleared because the removed layers may be gone, and a later call would
// otherwise use them again.
void ZhanbaoUI::removeColumns() {
    for (WQLayer* column : {m_left, m_right})
        if (column) column->removeFromParentAndCleanup(true);
    m_left = nullptr;
    m_right = nullptr;
}

void ZhanbaoUI::initData(int playerId, int pveFlag, engine::Array* npcs) {
    engine::RetainGuard keep(this);
    m_pveFlag = pveFlag;
    m_playerId = playerId;
    // A reused report never shows the last one's sides while the new one loads.
    removeColumns();
    if (pveFlag != 0) {
        initUI(npcs, nullptr);
        return;
    }
    // Without a connection the report stays without columns, and without the OK button too if no
    // earlier report made it.
    CNetWorkManager* network = Global::getNetworkManager();
    if (!network || !network->getDataManager()) {
        engine::log("ZhanbaoUI: no network to ask for player %d's formation", playerId);
        return;
    }
    engine::Array* params =
        engine::Array::createWith({engine::Integer::create(playerId), engine::Integer::create(kDefenceFormation)});
    network->getDataManager()->sendCmd(FormationOperateReq::GETPVPUSERFORMATIONINFO, params, this,
                                       engine::callfuncO(&ZhanbaoUI::onOpponentFormation), kRequestTimeout);
}

void ZhanbaoUI::onOpponentFormation(engine::Object* reply) {
    engine::RetainGuard keep(this);
    if (m_pveFlag != 0) return;  // a PvE report opened meanwhile
    // Two requests in a row can each bring a reply, so the columns built from the first must go
    // before the second's are added.
    removeColumns();
    initUI(nullptr, reply);
}

void ZhanbaoUI::initUI(engine::Array* npcs, engine::Object* reply) {
    UserData* user = GlobalData::user;
    UserFormationData* formations = user ? user->getUserFormationData() : nullptr;
    // Null when there is no user or formation data; the left column is still made, from null
    // records.
    engine::Array* own = formations ? formations->getUserFormationData(1) : nullptr;
    ZhanbaoListUI* left = ZhanbaoListUI::create();
    left->initControls(own, 1, user ? user->getUserZhuJiaoData() : nullptr, user ? user->getUserCardData() : nullptr,
                       user ? user->getUserBaseData() : nullptr,
                       formations ? formations->getUserFormationDataFightValue(own) : nullptr);
    left->setxas3(20);
    left->setyas3(115);
    addChild(left);
    m_left = left;

    if (m_pveFlag != 0) {
        ZhanbaoPVEListUI* right = ZhanbaoPVEListUI::create();
        right->initControls(npcs);
        m_right = right;
    } else {
        // The reply's payload is read by position: 1 the hero record, 2 the slot packets, 3 the
        // rank record, 4 the base record. If one is missing or the reply failed, `m_right` stays
        // null and the left column stands alone.
        const ReplyReader answer(reply, FormationOperateReq::GETPVPUSERFORMATIONINFO);
        engine::Array* heroRecord = answer.succeeded() ? answer.arrayAt(1) : nullptr;
        engine::Array* packets = answer.succeeded() ? answer.arrayAt(2) : nullptr;
        engine::Array* rankRecord = answer.succeeded() ? answer.arrayAt(3) : nullptr;
        engine::Array* baseRecord = answer.succeeded() ? answer.arrayAt(4) : nullptr;
        if (heroRecord && packets && rankRecord && baseRecord) {
            auto* hero = UserZhuJiaoData::create();
            hero->loadFromServerData(heroRecord);
            auto* cards = UserCardData::create();
            // Elements that are not arrays are skipped, so `slots` can be shorter than `packets`.
            engine::Array* slots = engine::Array::create();
            for (std::size_t i = 0; i < packets->count(); ++i) {
                engine::Object* packet = packets->objectAt(i);
                if (!engine::as<engine::Array>(packet)) continue;
                auto* slot = UserFormationUnit::create();
                slot->loadFromDetailPacket(packet);
                slots->add(slot);
                // The opponent's cards come inside the slots, so they are gathered into one
                // `UserCardData` for the column; a slot without, say, a horse adds nothing for it.
                for (UserCardInfo* card : {slot->getHeroCard(), slot->getWeaponCard(), slot->getArmourCard(),
                                           slot->getHorseCard(), slot->getManualCard()})
                    if (card) cards->putNewCard(card);
            }
            UserRankInfo::create()->loadFromPack(rankRecord);
            auto* base = UserBaseData::create();
            base->loadPacket(baseRecord);
            ZhanbaoListUI* right = ZhanbaoListUI::create();
            right->initControls(slots, 2, hero, cards, base, opponentFightValues(slots));
            m_right = right;
        } else {
            engine::log("ZhanbaoUI: no formation of player %d to compare (code %d)", m_playerId, answer.code());
        }
    }
    // Both kinds of right column are placed here, so the branches above only have to set
    // `m_right`.
    if (m_right) {
        m_right->setxas3(330);
        m_right->setyas3(115);
        addChild(m_right);
    }
    // `initUI` runs for each report but `removeColumns` leaves the button alone, so it is made
    // once. Its z order of 1 keeps it above columns added later.
    if (!m_ok) {
        m_ok = WQButton::create("btn_queding_0.png");
        m_ok->setName("zhanbao_ok");
        m_ok->setxas3(245);
        m_ok->setyas3(700);
        m_ok->addTargetWithActionForControlEvents(this, engine::controlSelector(&ZhanbaoUI::onOk),
                                                  engine::ControlEvent::kTouchUpInside);
        addChild(m_ok, 1);
    }
}

// Takes the same way out as the back bar, so both close the report alike.
void ZhanbaoUI::onOk(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    onBackBarClicked(nullptr);
}
