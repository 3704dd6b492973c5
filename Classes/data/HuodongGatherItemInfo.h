#pragma once

#include "data/IntRecord.h"

/// One item of a collection-event row: four ints.
class HuodongGatherItemInfo : public IntRecord<4> {
public:
    RECORD_CREATE_FUNC(HuodongGatherItemInfo)

    /// Fills the ints from elements 0 to 3; no array leaves the record as it was.
    void fromArray(const engine::Object* data) { fillInts(data); }
};
