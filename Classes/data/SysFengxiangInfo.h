#pragma once

#include <string>

#include "data/BasicInfo.h"

/// The sharing reward of one sharing entry.
class SysFengxiangInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysFengxiangInfo)

    /// Fills the row from one object of its JSON form; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Referenced id.
    [[nodiscard]] int getRefId() const { return m_refId; }
    /// Days.
    [[nodiscard]] int getDays() const { return m_days; }
    /// Name.
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// Reward resource type.
    [[nodiscard]] int getRewardType() const { return m_rewardType; }
    /// Reward referenced id.
    [[nodiscard]] int getRewardRefId() const { return m_rewardRefId; }
    /// Amount.
    [[nodiscard]] int getNum() const { return m_num; }
    /// Picture id.
    [[nodiscard]] const std::string& getImgRefId() const { return m_imgRefId; }
    /// Description.
    [[nodiscard]] const std::string& getDec() const { return m_dec; }

private:
    int m_refId = 0;
    int m_days = 0;
    std::string m_name;
    int m_rewardType = 0;
    int m_rewardRefId = 0;
    int m_num = 0;
    std::string m_imgRefId;
    std::string m_dec;
};
