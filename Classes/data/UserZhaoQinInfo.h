#pragma once

#include <string>

#include "data/CourtshipEntryInfo.h"

/// An entry of the suitor list; int 1 is the gender the publisher asks for (1 or 0).
class UserZhaoQinInfo : public CourtshipEntryInfo {
public:
    RECORD_CREATE_FUNC(UserZhaoQinInfo)

    /// The text "tqd_208" followed by "tqd_209" when the required gender is 1, by "tqd_210"
    /// when it is 0, and by nothing otherwise.
    [[nodiscard]] std::string getYaoQiuXingBie() const;
};
