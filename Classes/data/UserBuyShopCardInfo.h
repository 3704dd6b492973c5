#pragma once

#include "core/HashMap.h"
#include "data/BasicInfo.h"
#include "data/RetainPtr.h"

/// The state of one shop card draw: [draw id, int 1, int 2, seconds counted, int 4].
class UserBuyShopCardInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserBuyShopCardInfo)

    /// Fills the five values from elements 0 to 4; no array changes nothing.
    void fromArray(const engine::Object* data);
    /// Copies the five values of `other`.
    void copy(const UserBuyShopCardInfo* other);
    /// One second more.
    void onlineTimerRun();

    /// The draw's id (the key).
    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] int getInt1() const { return m_int1; }
    [[nodiscard]] int getInt2() const { return m_int2; }
    /// Seconds counted up by the player-state tick.
    [[nodiscard]] int getSeconds() const { return m_seconds; }
    [[nodiscard]] int getInt4() const { return m_int4; }

private:
    int m_id = 0;
    int m_int1 = 0;
    int m_int2 = 0;
    int m_seconds = 0;
    int m_int4 = 0;
};

/// The state of every shop card draw by draw id.
class UserBuyShopCardData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserBuyShopCardData)
    /// Creates the empty map.
    bool init() override;

    /// The map ends with exactly the draws of the list (non-array elements skipped).
    void loadFromServerData(const engine::Object* list);
    /// The draw's record, or null.
    [[nodiscard]] UserBuyShopCardInfo* getBuyInfoByUserCardId(int id) const;
    /// Put-new by draw id: a held record takes the new values (false), a new one is stored
    /// (true).
    bool putNewBuyInfo(UserBuyShopCardInfo* record);
    /// Every draw's seconds grow by one (the one-second tick).
    void onlineTimerRun();
    /// The map itself: draw id -> record.
    [[nodiscard]] HashMap* getBuyInfos() const { return m_draws.get(); }

private:
    RetainPtr<HashMap> m_draws;
};
