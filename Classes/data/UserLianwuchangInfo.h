#pragma once

#include "data/IntRecord.h"

/// One training-ground slot: five ints, int 1 being the ground id (int 3 the entries used
/// today, int 4 the next boss index, the rest read by the training-ground screen).
class UserLianwuchangInfo : public IntRecord<5> {
public:
    RECORD_CREATE_FUNC(UserLianwuchangInfo)

    /// Fills the five ints from elements 0 to 4; no array leaves the record as it was.
    void loadFromServerData(const engine::Object* data) { fillInts(data); }

    /// The ground id (int 1).
    [[nodiscard]] int getGroundId() const { return getInt(1); }
};
