#pragma once

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class ArenaUI;
class ResLabel;
class WQButton;
class WQLabel;

/// The arena's info box: power and ingots, the player's rank, challenges left and prestige,
/// the buttons of the rank-reward list and the exchange, and the rank-reward chest with its
/// countdown, which it lowers once a second on the arena panel that made it.
class ArenaInfoUI : public WQLayer {
public:
    static constexpr float kWidth = 600;
    static constexpr float kHeight = 150;

    /// The box of `arena` (held weakly). Autoreleased.
    static ArenaInfoUI* create(ArenaUI* arena);
    ~ArenaInfoUI() override;

    void onEnter() override;
    void onExit() override;

    /// Builds the widgets from the current record; the challenges line reads "tqd_406".
    void initshow();
    /// Rewrites both resource labels, the three lines and the caption; the challenges line now
    /// reads "tqd_404".
    void refresh();
    /// One second: the arena's countdown goes down by one, then the caption follows it.
    void onTick(float dt);

    void onButton(engine::Object* sender, engine::ControlEvents event);
    void onRankReward(engine::Object* data);
    void onSheet(engine::Object* path);

    [[nodiscard]] WQLabel* getRankLine() const { return m_rank; }
    [[nodiscard]] WQLabel* getCountLine() const { return m_count; }
    [[nodiscard]] WQLabel* getPrestigeLine() const { return m_prestige; }
    [[nodiscard]] WQLabel* getCaption() const { return m_caption; }
    [[nodiscard]] ResLabel* getPowerLabel() const { return m_power; }
    [[nodiscard]] ResLabel* getIngotLabel() const { return m_ingots; }
    [[nodiscard]] WQButton* getChest() const { return m_chest; }

private:
    ArenaInfoUI() = default;
    void updateCaption();

    engine::WeakRef<ArenaUI> m_arena;
    ResLabel* m_power = nullptr;
    ResLabel* m_ingots = nullptr;
    WQLabel* m_rank = nullptr;
    WQLabel* m_count = nullptr;
    WQLabel* m_prestige = nullptr;
    WQLabel* m_caption = nullptr;
    WQButton* m_rewards = nullptr;
    WQButton* m_exchange = nullptr;
    WQButton* m_chest = nullptr;
};
