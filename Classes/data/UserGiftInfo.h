#pragma once

#include <string>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// One unclaimed gift with its reward lines.
class UserGiftInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserGiftInfo)
    /// Creates the empty reward list.
    bool init() override;

    /// Fills [gift id, int 1, reward lines, int 3, text]. The reward lines are refilled in
    /// place by position and end with exactly the sent lines (none when element 2 is not an
    /// array). No array leaves the gift as it was.
    void fromArray(const engine::Object* data);

    [[nodiscard]] int getGiftId() const { return m_giftId; }
    [[nodiscard]] int getInt1() const { return m_int1; }
    /// The reward lines (UserResourceData).
    [[nodiscard]] engine::Array* getRewards() const { return m_rewards.get(); }
    [[nodiscard]] int getInt3() const { return m_int3; }
    [[nodiscard]] const std::string& getText() const { return m_text; }

private:
    int m_giftId = 0;
    int m_int1 = 0;
    RetainPtr<engine::Array> m_rewards;
    int m_int3 = 0;
    std::string m_text;
};
