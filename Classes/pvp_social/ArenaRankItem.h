#pragma once

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/ScrollItemLarge.h"

class ArenaOpponentInfo;
class ImageSlot;
class WQButton;
class WQLabel;

/// One row of the arena's opponent list: the opponent's head, rank, name and level, power, and
/// a button that challenges him when he stands close enough above the player, else views him.
/// Both the button and the head post their `ArenaUI` event with [rank, player id].
class ArenaRankItem : public ScrollItemLarge {
public:
    static constexpr int WIDTH = 600;
    static constexpr int HEIGHT = 170;

    static ArenaRankItem* create();

    /// Whether a player of rank `ownRank` may challenge one of rank `rank`: the opponent stands
    /// above him and no further than the window of his rank group.
    [[nodiscard]] static bool isChallengeable(int ownRank, int rank);

    /// Builds the row for `opponent` (retained), judged against the player's own rank and id.
    void initControls(ArenaOpponentInfo* opponent);

    void onButton(engine::Object* sender, engine::ControlEvents event);
    void onHead(engine::Object* sender);
    void onHeadSheet(engine::Object* path);

    [[nodiscard]] ArenaOpponentInfo* getOpponent() const { return m_opponent.get(); }
    [[nodiscard]] bool canChallenge() const { return m_challengeable; }
    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] ImageSlot* getHead() const { return m_head; }
    [[nodiscard]] WQLabel* getRankLine() const { return m_rankLine; }
    [[nodiscard]] WQLabel* getNameLine() const { return m_nameLine; }
    [[nodiscard]] WQLabel* getPowerLine() const { return m_powerLine; }

private:
    ArenaRankItem() = default;
    void post(const char* name) const;

    RetainPtr<ArenaOpponentInfo> m_opponent;
    WQButton* m_button = nullptr;
    ImageSlot* m_head = nullptr;
    WQLabel* m_rankLine = nullptr;
    WQLabel* m_nameLine = nullptr;
    WQLabel* m_powerLine = nullptr;
    bool m_challengeable = false;
};
