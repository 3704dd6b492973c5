#pragma once

#include "data/IntRecord.h"

/// The daily limits of the towers: single-tower resets and team-tower entries used today.
class UserTowerLimitInfo : public IntRecord<2> {
public:
    RECORD_CREATE_FUNC(UserTowerLimitInfo)

    /// Fills the two counts from elements 0 and 1; no array leaves them as they were.
    void loadFromPack(const engine::Object* data) { fillInts(data); }

    /// Single-tower resets used today (the next reset costs the row of this + 1).
    [[nodiscard]] int getSingleResetsUsed() const { return getInt(0); }
    /// Team-tower entries used today.
    [[nodiscard]] int getTeamEntriesUsed() const { return getInt(1); }
    void setSingleResetsUsed(int count) { setInt(0, count); }
    /// Set by the team-tower cost push.
    void setTeamEntriesUsed(int count) { setInt(1, count); }
};
