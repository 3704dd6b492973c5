#pragma once

#include "data/TimeRecoveryData.h"

/// The player's stamina: the recovering counter plus the pills held (resource type 11).
class UserTiliData : public PillRecoveryData {
public:
    RECORD_CREATE_FUNC(UserTiliData)
};
