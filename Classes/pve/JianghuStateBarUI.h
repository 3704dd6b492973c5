#pragma once

#include <functional>

#include "data/RetainPtr.h"
#include "engine/base/Object.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class ProgressBar;
class WQButton;
class WQLabel;

namespace engine {
class Array;
}

/// The bottom bar of PvE rounds (fight type 0) and training-ground fights (type 4): stamina
/// and experience, the player's level, the cost and gains of the next fight, the fight
/// button and, from level 5 on PvE rounds, the one-hit (sweep) button. Its buttons check the
/// stamina, lock the fight and post FIGHTEVENT or YijibishaFIGHTEVENT. They start disabled
/// and follow the fight lock (`setBtnFightEvent`).
class JianghuStateBarUI : public WQLayer {
public:
    static constexpr const char* FIGHTEVENT = "fightEvent";
    static constexpr const char* YijibishaFIGHTEVENT = "YijibishaFIGHTEVENT";
    /// The multiple of a round whose replays are used up.
    static constexpr float kFarmingUsedUp = 10000.0f;
    /// The player level from which the one-hit button shows.
    static constexpr int kYijiLevel = 5;

    /// What the training ground adds to a type-4 bar: filling the labels, and the check of a
    /// fight button tap (true: go on and post the event).
    struct LianwuBranch {
        std::function<void(JianghuStateBarUI*)> fill;
        std::function<bool(JianghuStateBarUI*, bool sweep)> check;
    };
    static void setLianwuBranch(LianwuBranch branch);

    static JianghuStateBarUI* create(int fightType);
    ~JianghuStateBarUI() override;
    void wqviewinit() override;

    /// `data`: [position, scene rows, round rows, reward multiple] (type 0) or null (type 4).
    void initData(engine::Array* data, bool levelUp);
    void setBtnFightEvent(bool enabled);
    void showYijiBtn(bool shown);
    void setTiliPBar(int current, int maximum, bool animated = false);
    void setExpPBar(int current, int maximum);

    void fightEventHandle(engine::Object* sender, engine::ControlEvents event);
    void autoFightEventHandle(engine::Object* sender, engine::ControlEvents event);
    void refreshTiliBar(engine::Object* data);
    void onGlobalTimer(engine::Object* event);

    [[nodiscard]] int getFightType() const { return m_fightType; }
    [[nodiscard]] float getRewardMultiple() const { return m_rewardMultiple; }
    [[nodiscard]] ProgressBar* getTiliBar() const { return m_tiliBar; }
    [[nodiscard]] ProgressBar* getExpBar() const { return m_expBar; }
    [[nodiscard]] WQLabel* getCostLabel() const { return m_costLabel; }
    [[nodiscard]] WQLabel* getExpGainLabel() const { return m_expLabel; }
    [[nodiscard]] WQLabel* getCoinGainLabel() const { return m_coinLabel; }
    [[nodiscard]] WQLabel* getLevelLabel() const { return m_levelLabel; }
    [[nodiscard]] WQButton* getFightButton() const { return m_fightButton; }
    [[nodiscard]] WQButton* getYijiButton() const { return m_yijiButton; }
    [[nodiscard]] bool isObservingTick() const { return m_observing; }

private:
    JianghuStateBarUI() = default;
    /// The checks of both buttons; true when the fight may start.
    bool checkFight(bool sweep, int& cost);
    void observeTick(bool on);
    void showStamina(bool animated);

    RetainPtr<engine::Array> m_data;
    float m_rewardMultiple = 1;
    int m_fightType = 0;
    ProgressBar* m_tiliBar = nullptr;
    ProgressBar* m_expBar = nullptr;
    WQLabel* m_costLabel = nullptr;
    WQLabel* m_expLabel = nullptr;
    WQLabel* m_coinLabel = nullptr;
    WQLabel* m_levelLabel = nullptr;
    WQButton* m_fightButton = nullptr;
    WQButton* m_yijiButton = nullptr;
    int m_shownTili = -1;
    int m_shownTiliMax = -1;
    bool m_observing = false;
};
