#pragma once

#include "data/IntRecord.h"

/// The guarding event: eight ints.
class UserShouhuInfo : public IntRecord<8> {
public:
    RECORD_CREATE_FUNC(UserShouhuInfo)

    /// Fills the ints from elements 0 to 7; no array leaves the record as it was.
    void loadFromPacket(const engine::Object* data) { fillInts(data); }
};
