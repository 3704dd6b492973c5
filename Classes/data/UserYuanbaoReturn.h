#pragma once

#include "data/IntRecord.h"

/// The ingot-return event: six ints. Int 0 is the amount the ingot-return box shows; int 4 = 1 makes the main
/// UI open the ingot-return box once.
class UserYuanbaoReturn : public IntRecord<6> {
public:
    RECORD_CREATE_FUNC(UserYuanbaoReturn)

    /// Fills the ints from elements 0 to 5; no array leaves the record as it was.
    void loadFromServer(const engine::Object* data) { fillInts(data); }
};
