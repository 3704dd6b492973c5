#pragma once

#include <string>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// One quest ("quest", keyed by id).
class SysQuestInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysQuestInfo)

    /// Fills the row from one object of the "quest" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Quest id (the table key).
    [[nodiscard]] int getId() const { return m_id; }
    /// Quest name.
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// Description.
    [[nodiscard]] const std::string& getDec() const { return m_dec; }
    /// Introduction.
    [[nodiscard]] const std::string& getIntro() const { return m_intro; }
    /// Quest category.
    [[nodiscard]] int getCategory() const { return m_category; }
    /// Quest type.
    [[nodiscard]] const std::string& getType() const { return m_type; }
    /// Prerequisite quest ids, or null.
    [[nodiscard]] engine::Array* getQiantiId() const { return m_qiantiId.get(); }
    /// Quest ids this one triggers, or null.
    [[nodiscard]] engine::Array* getChufaId() const { return m_chufaId.get(); }
    /// Condition text.
    [[nodiscard]] const std::string& getCondition() const { return m_condition; }
    /// Reward resource type.
    [[nodiscard]] int getRewardType() const { return m_rewardType; }
    /// Reward referenced id.
    [[nodiscard]] int getRefId() const { return m_refId; }
    /// Reward text.
    [[nodiscard]] const std::string& getRewardDesc() const { return m_rewardDesc; }
    /// Reward amount.
    [[nodiscard]] int getRewardNum() const { return m_rewardNum; }
    /// Condition id.
    [[nodiscard]] int getConId() const { return m_conId; }
    /// Condition name.
    [[nodiscard]] const std::string& getConName() const { return m_conName; }
    /// First condition value (read as text).
    [[nodiscard]] const std::string& getConNum1() const { return m_conNum1; }
    /// Second condition value.
    [[nodiscard]] int getConNum2() const { return m_conNum2; }
    /// Picture id.
    [[nodiscard]] const std::string& getImgRefId() const { return m_imgRefId; }

private:
    int m_id = 0;
    std::string m_name;
    std::string m_dec;
    std::string m_intro;
    int m_category = 0;
    std::string m_type;
    RetainPtr<engine::Array> m_qiantiId;
    RetainPtr<engine::Array> m_chufaId;
    std::string m_condition;
    int m_rewardType = 0;
    int m_refId = 0;
    std::string m_rewardDesc;
    int m_rewardNum = 0;
    int m_conId = 0;
    std::string m_conName;
    std::string m_conNum1;
    int m_conNum2 = 0;
    std::string m_imgRefId;
};
