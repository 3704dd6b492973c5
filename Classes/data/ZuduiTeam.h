#pragma once

#include "data/IntRecord.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// One team of the team tower: five ints (int 0 the team id under which the team-tower
/// screens keep it, int 1 its layer, int 2 its leader's player id) and its members.
class ZuduiTeam : public IntRecord<5> {
public:
    RECORD_CREATE_FUNC(ZuduiTeam)

    /// Fills ints 0 to 4 from elements 0 to 4 and a new member list from element 5 (each
    /// member a ZuduiPlayer; empty when element 5 is not an array). No array leaves the team
    /// as it was.
    void loadFromPack(const engine::Object* data);
    /// True when some member has that player id.
    [[nodiscard]] bool isInTeam(int playerId) const;

    /// The team id (int 0).
    [[nodiscard]] int getTeamId() const { return getInt(0); }
    /// The members (ZuduiPlayer), or null before the first fill.
    [[nodiscard]] engine::Array* getMembers() const { return m_members.get(); }

private:
    RetainPtr<engine::Array> m_members;
};
