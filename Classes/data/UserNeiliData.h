#pragma once

#include "data/TimeRecoveryData.h"

/// The player's inner energy: the recovering counter plus the pills held (resource type 12).
class UserNeiliData : public PillRecoveryData {
public:
    RECORD_CREATE_FUNC(UserNeiliData)
};
