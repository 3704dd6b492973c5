#pragma once

#include <string>

#include "data/BasicInfo.h"

/// One daily sign-in reward ("signinreward", keyed by id).
class SysSigninRewardInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysSigninRewardInfo)

    /// Fills the row from one object of the "signinreward" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Row id (the table key).
    [[nodiscard]] int getId() const { return m_id; }
    /// Day text.
    [[nodiscard]] const std::string& getDay() const { return m_day; }
    /// Reward name.
    [[nodiscard]] const std::string& getRewardName() const { return m_rewardName; }
    /// Reward resource type.
    [[nodiscard]] int getRewardType() const { return m_rewardType; }
    /// Reward referenced id.
    [[nodiscard]] int getRewardRefId() const { return m_rewardRefId; }
    /// Amount.
    [[nodiscard]] int getNum() const { return m_num; }
    /// Value for the reward multiple 1.
    [[nodiscard]] int getOnePro() const { return m_onePro; }
    /// Value for the reward multiple 2.
    [[nodiscard]] int getTwoPro() const { return m_twoPro; }
    /// Value for the reward multiple 3.
    [[nodiscard]] int getThreePro() const { return m_threePro; }
    /// Value for the reward multiple 5.
    [[nodiscard]] int getFivePro() const { return m_fivePro; }
    /// Value for the reward multiple 10.
    [[nodiscard]] int getTenPro() const { return m_tenPro; }
    /// Picture id.
    [[nodiscard]] const std::string& getImgRefId() const { return m_imgRefId; }
    /// Title.
    [[nodiscard]] const std::string& getTitle() const { return m_title; }
    /// Description.
    [[nodiscard]] const std::string& getDescription() const { return m_description; }

private:
    int m_id = 0;
    std::string m_day;
    std::string m_rewardName;
    int m_rewardType = 0;
    int m_rewardRefId = 0;
    int m_num = 0;
    int m_onePro = 0;
    int m_twoPro = 0;
    int m_threePro = 0;
    int m_fivePro = 0;
    int m_tenPro = 0;
    std::string m_imgRefId;
    std::string m_title;
    std::string m_description;
};
