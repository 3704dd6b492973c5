#pragma once

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

class UserArenaRankInfo;
class UserDailyAction;
class UserDailyRewardOnce;
class UserGiftData;
class UserLianwuchangData;
class UserMsgData;
class UserPVEFarmData;
class UserPVEInfo;
class UserQiangyuanbaoInfo;
class UserQuestBean;
class UserRewardData;
class UserTowerData;
class UserYuanbaoReturn;
class UserBaseData;
class UserBookPartData;
class UserBuyShopCardData;
class UserCardData;
class UserFormationData;
class UserItemData;
class UserNeiliData;
class UserResData;
class UserResourceExchangeInfo;
class UserSettingData;
class UserTiliData;
class SysXiaLvLevelInfo;
class UserVipInfo;
class UserZhuJiaoData;

/// The client's copy of the logged-in player's whole state, reached as `GlobalData::user`:
/// one record per area of the game, filled from the game server's login reply and kept
/// current by replies and pushes, with the counters that run down on the client ticked once a
/// second. Made directly (one reference, never autoreleased) and released at relogin.
class UserData : public BasicInfo {
public:
    /// Creates every owned record and starts observing the one-second tick.
    UserData();
    ~UserData() override;

    /// Applies the game server's login reply (element 1 of the login result) element by
    /// element; a short reply applies what it has, a wrong-typed element leaves its record as
    /// it was. Anything but an array is refused (logged) and changes nothing.
    void fromArray(const engine::Object* reply);

    /// The stored value of a resource-type code (the resource counters, the pills held of 11
    /// and 12, the arena points of 33); 0 for any other code.
    [[nodiscard]] int getValue(int type) const;
    /// Writes the stored value of a code; 33 and codes without a value are ignored. Posts
    /// nothing.
    void setValue(int type, int value);
    /// getValue(type) >= amount.
    [[nodiscard]] bool checkValueEnough(int type, int amount) const;

    /// Applies a change whose new total the server states: setValue(type, new value).
    void exchangeResource(const UserResourceExchangeInfo* change);
    /// Applies a gained reward by its type (counters, cards, fragments, pills, VIP); posts
    /// "resChanged" for counters and VIP.
    void giveReward(const UserResourceExchangeInfo* change);

    /// The update after an action that gives experience; `result` = [code, gain, hero array,
    /// stamina array, inner-energy array, formation list]. Returns [gain, level before, level
    /// after] (new, autoreleased); [0, 0, 0] and no change when the code is not 0.
    engine::Array* loadZhujiaoExpInfo(const engine::Object* result);
    /// Whether the bag holds `n` more cards.
    [[nodiscard]] bool checkBeibaoEnough(int n) const;

    /// The partner bonus: the addition (in 1/10000) of the partner level reached, and the
    /// attack and defence bonus of the ring level.
    struct PartnerBonus {
        int addition = 0;
        int attack = 0;
        int defence = 0;
    };
    /// The addition of the highest partner level whose luck the partner luck reaches; 0
    /// without a partner or a qualifying row.
    [[nodiscard]] int getXiaLvJiaCheng() const;
    /// That partner level; 0 in the same cases.
    [[nodiscard]] int getXiaLvLvl() const;
    /// [addition, attack bonus, defence bonus] (new, autoreleased).
    [[nodiscard]] engine::Array* getXiaLvJiaChengArr() const;
    [[nodiscard]] PartnerBonus getXiaLvBonus() const;

    /// Single-tower resets allowed today: the VIP allowance plus one.
    [[nodiscard]] int getTowerCanResetNum() const;
    /// Team-tower attempts allowed today: the VIP addition plus three.
    [[nodiscard]] int getZuduiTowerNum() const;

    /// The one-second tick: inner energy, stamina, the arena cooldown, the online reward and
    /// the shop draws.
    void onTimer(engine::Object* object);

    [[nodiscard]] UserBaseData* getUserBaseData() const { return m_baseData.get(); }
    [[nodiscard]] UserZhuJiaoData* getUserZhuJiaoData() const { return m_heroData.get(); }
    [[nodiscard]] UserResData* getUserResData() const { return m_resData.get(); }
    [[nodiscard]] UserNeiliData* getUserNeiliData() const { return m_neiliData.get(); }
    [[nodiscard]] UserTiliData* getUserTiliData() const { return m_tiliData.get(); }
    [[nodiscard]] UserCardData* getUserCardData() const { return m_cardData.get(); }
    [[nodiscard]] UserBookPartData* getUserBookPartData() const { return m_bookPartData.get(); }
    [[nodiscard]] UserFormationData* getUserFormationData() const { return m_formationData.get(); }
    [[nodiscard]] UserSettingData* getUserSettingData() const { return m_settingData.get(); }
    [[nodiscard]] UserItemData* getUserItemData() const { return m_itemData.get(); }
    [[nodiscard]] UserArenaRankInfo* getUserArenaRankInfo() const { return m_arenaData.get(); }
    /// Keeps `arena` (retained) as the player's arena record; null is ignored.
    void setUserArenaRankInfo(UserArenaRankInfo* arena);
    [[nodiscard]] UserVipInfo* getUserVipInfo() const { return m_vipData.get(); }
    [[nodiscard]] UserBuyShopCardData* getUserBuyShopCardData() const { return m_shopDrawData.get(); }
    [[nodiscard]] UserPVEInfo* getUserPVEInfo() const { return m_pveInfo.get(); }
    [[nodiscard]] UserPVEFarmData* getUserPVEFarmData() const { return m_farmData.get(); }
    [[nodiscard]] UserTowerData* getUserTowerData() const { return m_towerData.get(); }
    [[nodiscard]] UserQuestBean* getUserQuestBean() const { return m_questData.get(); }
    [[nodiscard]] UserDailyAction* getUserDailyAction() const { return m_dailyActionData.get(); }
    [[nodiscard]] UserRewardData* getUserRewardData() const { return m_rewardData.get(); }
    [[nodiscard]] UserMsgData* getUserMsgData() const { return m_msgData.get(); }
    [[nodiscard]] UserYuanbaoReturn* getUserYuanbaoReturn() const { return m_yuanbaoReturn.get(); }
    [[nodiscard]] UserGiftData* getUserGiftData() const { return m_giftData.get(); }
    [[nodiscard]] UserLianwuchangData* getUserLianwuchangData() const { return m_lianwuchangData.get(); }
    /// The daily once-reward record, or null until a login reply carries one.
    [[nodiscard]] UserDailyRewardOnce* getUserDailyRewardOnce() const { return m_dailyRewardOnce.get(); }
    [[nodiscard]] UserQiangyuanbaoInfo* getUserQiangyuanbaoInfo() const { return m_qiangyuanbao.get(); }
    /// Makes `formations` the player's (retained), releasing the old ones; null is ignored.
    void setUserFormationData(UserFormationData* formations);
    /// Makes `quests` the player's quest record (retained), releasing the old one; null is
    /// ignored.
    void setUserQuestBean(UserQuestBean* quests);

    [[nodiscard]] int getUserId() const { return m_userId; }
    void setUserId(int userId) { m_userId = userId; }
    /// Set once a login reply has been applied.
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] int getPartnerLuck() const { return m_partnerLuck; }
    void setPartnerLuck(int luck) { m_partnerLuck = luck; }
    /// The partner's player id; 0 or less means no partner.
    [[nodiscard]] int getPartnerId() const { return m_partnerId; }
    void setPartnerId(int partnerId) { m_partnerId = partnerId; }
    /// Level of the partner ring.
    [[nodiscard]] int getRingLevel() const { return m_ringLevel; }
    void setRingLevel(int ringLevel) { m_ringLevel = ringLevel; }
    [[nodiscard]] int getTutorialStep() const { return m_tutorialStep; }
    void setTutorialStep(int step) { m_tutorialStep = step; }
    /// Tutorial ids kept by the server (boxed ints); never null.
    [[nodiscard]] engine::Array* getTutorialIds() const { return m_tutorialIds.get(); }
    [[nodiscard]] bool isTutorialRunning() const { return m_tutorialRunning; }
    void setTutorialRunning(bool running) { m_tutorialRunning = running; }
    /// Whether the player belongs to a team of team towers.
    [[nodiscard]] bool isTeamMember() const { return m_teamMember; }
    void setTeamMember(bool member) { m_teamMember = member; }

private:
    void applyTutorial(const engine::Object* pair);
    void applyDailyRewardOnce(const engine::Object* record, const engine::Object* rows);
    [[nodiscard]] const SysXiaLvLevelInfo* partnerLevelRow() const;

    int m_userId = 0;
    bool m_loaded = false;
    RetainPtr<UserBaseData> m_baseData;
    RetainPtr<UserZhuJiaoData> m_heroData;
    RetainPtr<UserResData> m_resData;
    RetainPtr<UserNeiliData> m_neiliData;
    RetainPtr<UserTiliData> m_tiliData;
    RetainPtr<UserCardData> m_cardData;
    RetainPtr<UserBookPartData> m_bookPartData;
    RetainPtr<UserFormationData> m_formationData;
    RetainPtr<UserSettingData> m_settingData;
    RetainPtr<UserItemData> m_itemData;
    RetainPtr<UserArenaRankInfo> m_arenaData;
    RetainPtr<UserVipInfo> m_vipData;
    RetainPtr<UserBuyShopCardData> m_shopDrawData;
    RetainPtr<UserPVEInfo> m_pveInfo;
    RetainPtr<UserPVEFarmData> m_farmData;
    RetainPtr<UserTowerData> m_towerData;
    RetainPtr<UserQuestBean> m_questData;
    RetainPtr<UserDailyAction> m_dailyActionData;
    RetainPtr<UserRewardData> m_rewardData;
    RetainPtr<UserMsgData> m_msgData;
    RetainPtr<UserYuanbaoReturn> m_yuanbaoReturn;
    RetainPtr<UserGiftData> m_giftData;
    RetainPtr<UserLianwuchangData> m_lianwuchangData;
    RetainPtr<UserDailyRewardOnce> m_dailyRewardOnce;
    RetainPtr<UserQiangyuanbaoInfo> m_qiangyuanbao;
    int m_partnerLuck = 0;
    int m_partnerId = 0;
    int m_ringLevel = 0;
    int m_tutorialStep = 0;
    RetainPtr<engine::Array> m_tutorialIds;
    bool m_tutorialRunning = false;
    bool m_teamMember = false;
};
