#pragma once

#include <string>

#include "data/BasicInfo.h"

/// A partner summary: name and one int.
class UserXiaLvInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserXiaLvInfo)

    /// Fills the name from element 0 and the int from element 1; no array leaves the record
    /// as it was.
    void loadFromPack(const engine::Object* data);

    [[nodiscard]] const std::string& getName() const { return m_name; }
    [[nodiscard]] int getInt1() const { return m_int1; }

private:
    std::string m_name;
    int m_int1 = 0;
};
