#pragma once

#include "data/BasicInfo.h"

/// The result of a secret-manual synthesis: three values the synthesis screen reads.
class UserHeChengInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserHeChengInfo)

    /// Fills the three values from elements 0 to 2; no array changes nothing.
    void loadFromPack(const engine::Object* data);
    /// Value 0, 1 or 2; 0 for any other index.
    [[nodiscard]] int getValue(int index) const;

private:
    int m_values[3] = {0, 0, 0};
};
