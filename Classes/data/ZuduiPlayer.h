#pragma once

#include <string>
#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "data/UserFormationUnit.h"

/// One member of a team-tower team: player id, name and the formation slot it fights with.
class ZuduiPlayer : public BasicInfo {
public:
    RECORD_CREATE_FUNC(ZuduiPlayer)

    /// Fills [player id, name, slot]; the slot is a new UserFormationUnit filled from
    /// element 2 (the previous one released). No array leaves the record as it was.
    void loadFromPack(const engine::Object* data);

    [[nodiscard]] int getPlayerId() const { return m_playerId; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// The member's slot, or null before the first fill.
    [[nodiscard]] UserFormationUnit* getSlot() const { return m_slot.get(); }

private:
    int m_playerId = 0;
    std::string m_name;
    RetainPtr<UserFormationUnit> m_slot;
};
