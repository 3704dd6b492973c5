#include "data/UserData.h"

#include "core/CJSONUtil.h"
#include "core/NullObject.h"
#include "core/RootServices.h"
#include "core/events/ResChangeEvent.h"
#include "data/RecordReader.h"
#include "data/SysDailyRewardOnce.h"
#include "data/SysHunJieLevelInfo.h"
#include "data/SysXiaLvLevelInfo.h"
#include "data/UserArenaRankInfo.h"
#include "data/UserBaseData.h"
#include "data/UserBookPartData.h"
#include "data/UserBookpartInfo.h"
#include "data/UserBuyShopCardInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserDailyAction.h"
#include "data/UserDailyRewardOnce.h"
#include "data/UserFormationData.h"
#include "data/UserGiftData.h"
#include "data/UserItemInfo.h"
#include "data/UserLianwuchangData.h"
#include "data/UserMsgData.h"
#include "data/UserNeiliData.h"
#include "data/UserPVEFarmData.h"
#include "data/UserPVEInfo.h"
#include "data/UserQiangyuanbaoInfo.h"
#include "data/UserQuestBean.h"
#include "data/UserResData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserRewardData.h"
#include "data/UserSettingData.h"
#include "data/UserTiliData.h"
#include "data/UserTowerData.h"
#include "data/UserVipInfo.h"
#include "data/UserYuanbaoReturn.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"

namespace {

constexpr int kStaminaPills = 11;
constexpr int kInnerEnergyPills = 12;
constexpr int kArenaPoints = 33;

void postResChanged() { WQEvent::dispatchEvent(ResChangeEvent::create(ResChangeEvent::RES_CHANGED)); }

}  // namespace

UserData::UserData() {
    m_baseData.reset(UserBaseData::create());
    m_heroData.reset(UserZhuJiaoData::create());
    m_resData.reset(UserResData::create());
    m_neiliData.reset(UserNeiliData::create());
    m_tiliData.reset(UserTiliData::create());
    m_cardData.reset(UserCardData::create());
    m_bookPartData.reset(UserBookPartData::create());
    m_formationData.reset(UserFormationData::create());
    m_settingData.reset(UserSettingData::create());
    m_itemData.reset(UserItemData::create());
    m_arenaData.reset(UserArenaRankInfo::create());
    m_vipData.reset(UserVipInfo::create());
    m_shopDrawData.reset(UserBuyShopCardData::create());
    m_pveInfo.reset(UserPVEInfo::create());
    m_farmData.reset(UserPVEFarmData::create());
    m_towerData.reset(UserTowerData::create());
    m_questData.reset(UserQuestBean::create());
    m_dailyActionData.reset(UserDailyAction::create());
    m_rewardData.reset(UserRewardData::create());
    m_msgData.reset(UserMsgData::create());
    m_yuanbaoReturn.reset(UserYuanbaoReturn::create());
    m_giftData.reset(UserGiftData::create());
    m_lianwuchangData.reset(UserLianwuchangData::create());
    m_qiangyuanbao.reset(UserQiangyuanbaoInfo::create());
    m_tutorialIds.reset(engine::Array::create());
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&UserData::onTimer),
                                                           RootServices::GLOBAL_TIMER_EVENT);
}

UserData::~UserData() {
    engine::NotificationCenter::getInstance()->removeObserver(this, RootServices::GLOBAL_TIMER_EVENT);
}

void UserData::fromArray(const engine::Object* reply) {
    const RecordReader r(reply);
    if (!r.valid()) {
        engine::log("UserData: login reply is not an array; nothing applied");
        return;
    }
    m_baseData->loadPacket(r.at(0));
    m_resData->loadFromServerData(r.at(1));
    m_heroData->loadFromServerData(r.at(2));
    m_tiliData->loadFromServerData(r.at(3));
    m_neiliData->loadFromServerData(r.at(4));
    m_cardData->loadFromServerData(r.at(5));
    m_bookPartData->loadFromServerPacket(r.at(6));
    m_formationData->loadAllFromServerData(r.at(7), 0);
    m_pveInfo->loadFromServerData(r.at(8));
    m_settingData->loadFromServerData(r.at(9));
    m_itemData->loadFromServerPack(r.at(10));
    m_farmData->loadFromServerData(r.at(11));
    // 12, 13: not used by the client
    m_vipData->loadFromServerData(r.at(14));
    m_msgData->loadFromServerData(r.at(15));
    m_questData->loadFromServerData(r.at(16));
    m_rewardData->loadFromServerPack(r.at(17));
    r.read(18, m_partnerId);
    r.read(19, m_partnerLuck);
    m_shopDrawData->loadFromServerData(r.at(20));
    applyTutorial(r.at(21));
    r.read(22, m_ringLevel);
    m_yuanbaoReturn->loadFromServer(r.at(23));
    m_giftData->loadFromServerPacket(r.at(24));
    // 25: not used by the client
    m_qiangyuanbao->loadFromPacket(r.at(26));
    if (r.size() > 27) applyDailyRewardOnce(r.at(27), r.at(28));
    m_loaded = true;
}

void UserData::applyTutorial(const engine::Object* pair) {
    const RecordReader reader(pair);
    m_tutorialStep = reader.intAt(0, 0);
    engine::Array* ids = reader.size() >= 2 ? CJSONUtil::ArrayFromJSONString(reader.stringAt(1)) : nullptr;
    m_tutorialIds.reset(ids ? ids : engine::Array::create());
}

void UserData::applyDailyRewardOnce(const engine::Object* record, const engine::Object* rows) {
    if (!record || NullObject::isNull(record)) {
        m_dailyRewardOnce.reset();  // the table stays as it was
        return;
    }
    m_dailyRewardOnce.reset(UserDailyRewardOnce::create());
    if (m_dailyRewardOnce) m_dailyRewardOnce->loadFromServerData(record);
    engine::Array* table = SysDataConfig::sysDailyRewardOnce();
    if (!table) return;
    table->clear();
    const auto* elements = engine::as<engine::Array>(rows);
    if (!elements) return;
    for (engine::Object* element : *elements) {
        if (!engine::as<engine::Array>(element)) continue;
        SysDailyRewardOnce* row = SysDailyRewardOnce::create();
        if (!row) continue;
        row->loadFromServerData(element);
        table->add(row);
    }
}

int UserData::getValue(int type) const {
    if (type == kStaminaPills) return m_tiliData->getPills();
    if (type == kInnerEnergyPills) return m_neiliData->getPills();
    if (type == kArenaPoints) return m_arenaData->getArenaPoints();
    return m_resData->getResValue(type);
}

void UserData::setValue(int type, int value) {
    if (type == kStaminaPills)
        m_tiliData->setPills(value);
    else if (type == kInnerEnergyPills)
        m_neiliData->setPills(value);
    else if (type != kArenaPoints)
        m_resData->setResValue(type, value);
}

bool UserData::checkValueEnough(int type, int amount) const { return getValue(type) >= amount; }

void UserData::exchangeResource(const UserResourceExchangeInfo* change) {
    if (change) setValue(change->getType(), change->getNewValue());
}

void UserData::giveReward(const UserResourceExchangeInfo* change) {
    if (!change) return;
    const int type = change->getType();
    if (type == 1 || type == 2 || (type >= 13 && type <= 29)) {
        setValue(type, change->getNewValue());
        postResChanged();
    } else if (UserResourceExchangeInfo::isCardType(type)) {
        if (UserCardInfo* card = change->getCard()) m_cardData->putNewCard(card);
    } else if (type == 10 || type == 30) {
        const engine::Array* list = change->getPayloadArray();
        if (!list) return;
        for (engine::Object* element : *list) {
            if (type == 10) {
                if (auto* part = engine::as<UserBookpartInfo>(element)) m_bookPartData->putNewBookPart(part);
            } else if (auto* card = engine::as<UserCardInfo>(element)) {
                m_cardData->putNewCard(card);
            }
        }
    } else if (type == kStaminaPills) {
        m_tiliData->loadFromServerData(change->getPayload());
    } else if (type == kInnerEnergyPills) {
        m_neiliData->loadFromServerData(change->getPayload());
    } else if (type == 34) {
        m_vipData->loadFromServerData(change->getPayload());
        postResChanged();
    }
}

engine::Array* UserData::loadZhujiaoExpInfo(const engine::Object* result) {
    const RecordReader reader(result);
    if (reader.size() > 0 && reader.intAt(0, -1) != 0) {
        return engine::Array::createWith(
            {engine::Integer::create(0), engine::Integer::create(0), engine::Integer::create(0)});
    }
    const int gain = reader.intAt(1, 0);
    const int before = m_heroData->getLevel();
    m_heroData->loadFromServerData(reader.arrayAt(2));
    m_tiliData->loadFromServerData(reader.arrayAt(3));
    m_neiliData->loadFromServerData(reader.arrayAt(4));
    if (engine::Array* formations = reader.arrayAt(5)) m_formationData->loadAllFromServerData(formations, 0);
    return engine::Array::createWith({engine::Integer::create(gain), engine::Integer::create(before),
                                      engine::Integer::create(m_heroData->getLevel())});
}

bool UserData::checkBeibaoEnough(int n) const {
    return static_cast<long long>(m_heroData->getBagCapacity()) >=
           static_cast<long long>(m_cardData->getCardSize()) + n;
}

const SysXiaLvLevelInfo* UserData::partnerLevelRow() const {
    if (m_partnerId <= 0) return nullptr;
    const SysDataConfig::Table* rows = SysDataConfig::sysXiaLvLevelInfos();
    if (!rows) return nullptr;
    // The highest level the luck reaches, whatever the file order of the table.
    const SysXiaLvLevelInfo* reached = nullptr;
    for (const auto& entry : *rows) {
        const auto* row = engine::as<SysXiaLvLevelInfo>(entry.value);
        if (!row || row->getLuckValue() > m_partnerLuck) continue;
        if (!reached || row->getLuckValue() > reached->getLuckValue()) reached = row;
    }
    return reached;
}

int UserData::getXiaLvJiaCheng() const {
    const SysXiaLvLevelInfo* row = partnerLevelRow();
    return row ? row->getAddition() : 0;
}

int UserData::getXiaLvLvl() const {
    const SysXiaLvLevelInfo* row = partnerLevelRow();
    return row ? row->getLevel() : 0;
}

UserData::PartnerBonus UserData::getXiaLvBonus() const {
    PartnerBonus bonus;
    bonus.addition = getXiaLvJiaCheng();
    if (m_partnerId < 1) return bonus;
    const SysDataConfig::Table* rings = SysDataConfig::sysHunJieLevelInfos();
    const auto* ring = rings ? engine::as<SysHunJieLevelInfo>(rings->get(m_ringLevel)) : nullptr;
    if (ring) {
        bonus.attack = ring->getGongji();
        bonus.defence = ring->getFangyu();
    }
    return bonus;
}

engine::Array* UserData::getXiaLvJiaChengArr() const {
    const PartnerBonus bonus = getXiaLvBonus();
    return engine::Array::createWith({engine::Integer::create(bonus.addition), engine::Integer::create(bonus.attack),
                                      engine::Integer::create(bonus.defence)});
}

void UserData::onTimer(engine::Object* /*object*/) {
    m_neiliData->autoRecovery();
    m_tiliData->autoRecovery();
    m_arenaData->autoRecovery();
    m_rewardData->onlineTimerRun();
    m_shopDrawData->onlineTimerRun();
}

void UserData::setUserArenaRankInfo(UserArenaRankInfo* arena) {
    if (arena) m_arenaData.reset(arena);
}

void UserData::setUserFormationData(UserFormationData* formations) {
    if (formations) m_formationData.reset(formations);
}

void UserData::setUserQuestBean(UserQuestBean* quests) {
    if (quests) m_questData.reset(quests);
}

int UserData::getTowerCanResetNum() const { return m_vipData->canResetChuangguan() + 1; }

int UserData::getZuduiTowerNum() const { return m_vipData->getZiduiChuangguanAdditionCount() + 3; }
