#pragma once

#include "data/IntRecord.h"

/// Two ints kept for the guide.
class UserGuideInfo : public IntRecord<2> {
public:
    RECORD_CREATE_FUNC(UserGuideInfo)

    /// Fills the ints from elements 0 to 1; no array leaves the record as it was.
    void loadFromPack(const engine::Object* data) { fillInts(data); }
};
