#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/base/Object.h"
#include "ui/FullScreenUI.h"

class ArenaCDUI;
class ArenaClearCDUI;
class ArenaInfoUI;
class ArenaLoseDialog;
class ArenaRankRewardListUI;
class ArenaWinDialog;
class List;

namespace engine {
class Array;
}

/// The arena: the player's standing (the info box), the opponents the server sends, and the
/// challenge of one who stands close enough above him, fought by the fight host and settled by
/// the server. Between challenges a cool-down runs, shown in a small box that offers to clear
/// it for ingots. Everything is built from the "ARENA.GET_INFO" reply; only the player's arena
/// record is kept between openings (by the user data).
class ArenaUI : public FullScreenUI {
public:
    static constexpr const char* ARENA_UI_CHALLENGE = "ArenaUI.CHALLENGE";
    static constexpr const char* ARENA_UI_CHECK = "ArenaUI.CHECK";
    static constexpr int kTimeout = 20;
    static constexpr int kArenaFight = 1;
    static constexpr int kChallengeItem = 22;
    static constexpr float kListX = 20;
    static constexpr float kListY = 245;
    static constexpr float kListWidth = 600;
    static constexpr float kListHeight = 535;
    static constexpr float kRowStep = 175;

    static ArenaUI* create();
    ~ArenaUI() override;
    /// The back bar "jingjichang"; observes the rows' events.
    void wqviewinit() override;
    void onExit() override;

    /// Asks for the arena data; the reply builds the screen.
    void initshow();
    /// Showing the panel closes the other-player page and the exchange screen.
    void setVisible(bool visible) override;

    [[nodiscard]] ArenaInfoUI* getInfoUI() const { return m_info; }
    /// Rewrites the info box (the item-use popup's completion).
    void refreshInfoUI(engine::Object* object);

    void showCDDialog();
    void showClearCDDialog();
    void showRewardListDialog();
    void showRewardExchangeDialog();
    void showWinDialog(const std::string& text, int rank, int exp, int prestige);
    void showLoseDialog(int exp, int prestige);
    // The close events of the dialogs (each releases the event it is handed).
    void hideWinDialog(engine::Object* event);
    void hideLoseDialog(engine::Object* event);
    void hideCDDialog(engine::Object* event);
    void hideRewardListDialog(engine::Object* event);
    void hideClearCDDialog(engine::Object* event);

    // Events of the rows and the cool-down box.
    void onChallenge(engine::Object* event);
    void onCheck(engine::Object* event);
    void onClearCD(engine::Object* event);
    /// The fight host's end: [result, extra].
    void onChallengeEnd(engine::Object* data);

    // Replies.
    void onGetInfo(engine::Object* data);
    void onFightPos(engine::Object* data);

    /// The rank-reward countdown in seconds (the info box lowers it once a second).
    [[nodiscard]] int getRewardCountdown() const { return m_rewardCountdown; }
    void lowerRewardCountdown() { --m_rewardCountdown; }

    [[nodiscard]] List* getList() const { return m_list; }
    /// The layer holding the rows, first list first.
    [[nodiscard]] WQLayer* getContent() const { return m_content.get(); }
    [[nodiscard]] engine::Array* getFirstOpponents() const { return m_first.get(); }
    [[nodiscard]] engine::Array* getSecondOpponents() const { return m_second.get(); }
    [[nodiscard]] int getChallengedRank() const { return m_challengedRank; }
    [[nodiscard]] int getChallengedId() const { return m_challengedId; }
    [[nodiscard]] ArenaCDUI* getCDDialog() const;
    [[nodiscard]] ArenaClearCDUI* getClearCDDialog() const;
    [[nodiscard]] ArenaWinDialog* getWinDialog() const;
    [[nodiscard]] ArenaLoseDialog* getLoseDialog() const;
    [[nodiscard]] ArenaRankRewardListUI* getRewardListDialog() const;
    /// The list's content offset that shows the player's own row (DESIGN's table offset).
    [[nodiscard]] static float ownRowOffset(float ownRowTop, float contentHeight);

private:
    ArenaUI() = default;
    void send(const char* command, engine::Array* params, engine::SelCallFuncO selector);
    /// Replaces both opponent arrays from two reply lists.
    void readOpponents(engine::Array* first, engine::Array* second);
    void buildList();
    void buildInfoBox();
    void openItemUse();
    /// Adds a dialog over the panel with the popups' touch priority.
    void attach(WQLayer* dialog);
    void closeDialogs();

    int m_rewardCountdown = 0;
    int m_challengedRank = 0;
    int m_challengedId = 0;
    RetainPtr<engine::Array> m_first;
    RetainPtr<engine::Array> m_second;
    RetainPtr<WQLayer> m_content;  // the rows; the list lets go of them when it leaves the stage
    ArenaInfoUI* m_info = nullptr;
    List* m_list = nullptr;
    engine::WeakRef<engine::Node> m_cd;
    engine::WeakRef<engine::Node> m_clear;
    engine::WeakRef<engine::Node> m_win;
    engine::WeakRef<engine::Node> m_lose;
    engine::WeakRef<engine::Node> m_rewards;
};
