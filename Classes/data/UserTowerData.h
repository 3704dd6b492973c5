#pragma once

#include "core/HashMap.h"
#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "data/UserTowerLimitInfo.h"

class UserTowerInfo;

/// The player's single towers, keyed by tower id, and the daily tower limits. Filled by the
/// tower screen; not part of the login reply.
class UserTowerData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserTowerData)
    /// Creates the empty map and the limit record.
    bool init() override;

    /// Applies [tower list, limits]: the map is emptied and refilled with one record per
    /// array element of the tower list, then the limits are read. No array leaves the record
    /// as it was.
    void loadFromServerPacket(const engine::Object* packet);
    /// Stores `info` under its tower id, replacing the held record.
    void putSingleInfoToMap(UserTowerInfo* info);
    /// The record of a tower, or null.
    [[nodiscard]] UserTowerInfo* getUserTowerInfo(int id) const;
    /// Put-new by tower id: a held id has the new values copied into the held record (false);
    /// a new id stores `info` (true).
    bool putNewTowerInfo(UserTowerInfo* info);
    /// The daily limits.
    [[nodiscard]] UserTowerLimitInfo* getTowerLimitInfo() const { return m_limits.get(); }
    /// The map tower id -> UserTowerInfo.
    [[nodiscard]] HashMap* getTowerInfos() const { return m_towers.get(); }

private:
    RetainPtr<HashMap> m_towers;
    RetainPtr<UserTowerLimitInfo> m_limits;
};
