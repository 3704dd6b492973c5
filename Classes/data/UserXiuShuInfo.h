#pragma once

#include "data/IntRecord.h"

/// A divorce-letter record: two ints (an int and the count owned).
class UserXiuShuInfo : public IntRecord<2> {
public:
    RECORD_CREATE_FUNC(UserXiuShuInfo)

    /// Fills the ints from elements 0 to 1; no array leaves the record as it was.
    void loadFromPack(const engine::Object* data) { fillInts(data); }
};
