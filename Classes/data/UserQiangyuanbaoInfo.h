#pragma once

#include "data/IntRecord.h"

/// The ingot-grab event: eleven ints.
class UserQiangyuanbaoInfo : public IntRecord<11> {
public:
    RECORD_CREATE_FUNC(UserQiangyuanbaoInfo)

    /// Fills the ints from elements 0 to 10; no array leaves the record as it was.
    void loadFromPacket(const engine::Object* data) { fillInts(data); }
};
