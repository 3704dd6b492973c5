#pragma once

#include <string>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// One day of the one-time daily rewards, sent with the login reply (the registry keeps them in
/// `sysDailyRewardOnce`).
class SysDailyRewardOnce : public BasicInfo {
public:
    static constexpr int STATE_DEFAULT = 0;
    static constexpr int STATE_CANGET = 1;
    static constexpr int STATE_GOT = 2;
    static constexpr int STATE_OVER = 3;

    RECORD_CREATE_FUNC(SysDailyRewardOnce)

    /// Fills the row from its JSON form ("id", "rewards", "name", "imgid").
    void loadFromJson(const JsonNode& node) override;
    /// Fills the row from [id, rewards array, name, imgid]; no array or the null marker leaves
    /// it unchanged, and a missing or wrong-typed element keeps its field.
    void loadFromServerData(const engine::Object* data);

    /// Day id.
    [[nodiscard]] int getId() const { return m_id; }
    /// The day's reward entries, or null.
    [[nodiscard]] engine::Array* getRewards() const { return m_rewards.get(); }
    /// Name.
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// Picture id.
    [[nodiscard]] const std::string& getImgid() const { return m_imgid; }

private:
    int m_id = 0;
    RetainPtr<engine::Array> m_rewards;
    std::string m_name;
    std::string m_imgid;
};
