#pragma once

#include <string>

#include "data/BasicInfo.h"

/// A round of a scene (the PvE round tables): one fight with its cost, rewards and boss.
class SysRoundInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysRoundInfo)

    /// Fills the row from one JSON object; a missing key reads -1 or "".
    void loadFromJson(const JsonNode& node) override;

    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] int getType() const { return m_type; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    [[nodiscard]] const std::string& getSpeech() const { return m_speech; }
    /// Stamina cost.
    [[nodiscard]] int getEnergy() const { return m_energy; }
    [[nodiscard]] int getKillneed() const { return m_killneed; }
    [[nodiscard]] int getExpreward() const { return m_expreward; }
    [[nodiscard]] int getCoinreward() const { return m_coinreward; }
    /// The boss of the round (a row of the boss file).
    [[nodiscard]] int getBossid() const { return m_bossid; }
    [[nodiscard]] const std::string& getBgPic() const { return m_bgPic; }
    [[nodiscard]] const std::string& getHeroPic() const { return m_heroPic; }

private:
    int m_id = 0;
    int m_type = 0;
    std::string m_name;
    std::string m_speech;
    int m_energy = 0;
    int m_killneed = 0;
    int m_expreward = 0;
    int m_coinreward = 0;
    int m_bossid = 0;
    std::string m_bgPic;
    std::string m_heroPic;
};
