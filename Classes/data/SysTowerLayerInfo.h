#pragma once

#include <string>

#include "data/BasicInfo.h"

/// A layer of a tower (single towers and the team tower).
class SysTowerLayerInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysTowerLayerInfo)

    /// Fills the row from one JSON object; a missing key reads -1 or "".
    void loadFromJson(const JsonNode& node) override;

    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    [[nodiscard]] const std::string& getDesc() const { return m_desc; }
    [[nodiscard]] int getLayertype() const { return m_layertype; }
    [[nodiscard]] int getRewardexp() const { return m_rewardexp; }
    /// Coin reward.
    [[nodiscard]] int getRewardtongqian() const { return m_rewardtongqian; }
    [[nodiscard]] const std::string& getRewarddesc() const { return m_rewarddesc; }
    [[nodiscard]] int getNpcbossid() const { return m_npcbossid; }
    [[nodiscard]] int getUnlocktowerid() const { return m_unlocktowerid; }
    [[nodiscard]] const std::string& getUnlockdesc() const { return m_unlockdesc; }

private:
    int m_id = 0;
    std::string m_name;
    std::string m_desc;
    int m_layertype = 0;
    int m_rewardexp = 0;
    int m_rewardtongqian = 0;
    std::string m_rewarddesc;
    int m_npcbossid = 0;
    int m_unlocktowerid = 0;
    std::string m_unlockdesc;
};
