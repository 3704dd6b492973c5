#pragma once

#include "data/IntRecord.h"

/// The player's state in a collection event: three ints.
class UserHuodongGatherInfo : public IntRecord<3> {
public:
    RECORD_CREATE_FUNC(UserHuodongGatherInfo)

    /// Fills the ints from elements 0 to 2; no array leaves the record as it was.
    void fromArray(const engine::Object* data) { fillInts(data); }
};
