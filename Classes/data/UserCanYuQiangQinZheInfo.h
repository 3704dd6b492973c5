#pragma once

#include "data/CourtshipEntryInfo.h"

/// A participant of a courtship snatch contest (int 1 the notice publisher's player id,
/// int 3 the seconds since the participant's last contest fight).
class UserCanYuQiangQinZheInfo : public CourtshipEntryInfo {
public:
    RECORD_CREATE_FUNC(UserCanYuQiangQinZheInfo)
};
