#pragma once

#include "data/RetainPtr.h"
#include "ui/WQLayer.h"

class LianwuBackBarUI;
class SysLianwuchangInfo;

namespace engine {
class Array;
}

/// The training ground page of the trials screen: the list of grounds, each a chain of bosses
/// fought one after the other in the fight host (fight type 4). Entering and every won boss
/// are asked of the server; a won boss's rewards show in the reward-list popup, which leads to
/// the next boss or back to the list; a lost boss offers to fight it again.
///
/// A boss index outside the ground's list starts no fight ("tqd_366"); a later boss whose
/// fight data never comes, or a report that fails, leads back to the list with the host closed.
class LianwuchangUI : public WQLayer {
public:
    static constexpr float kRowGap = 245;
    static constexpr float kWidth = 640;

    static LianwuchangUI* create();
    ~LianwuchangUI() override;
    void wqviewinit() override;

    /// The stamina cost of the current boss; 0 without a ground or a boss inside its list.
    [[nodiscard]] int getBossTiliCost() const;

    // Reply handlers, event handlers and callbacks.
    void onGetInfo(engine::Object* data);
    void onEnterEvent(engine::Object* event);
    void onEnterReply(engine::Object* data);
    void onSingleBattleEnd(engine::Object* data);
    void onLoseQueding(engine::Object* answer);
    void onFightReply(engine::Object* data);
    void onRewardClose(engine::Object* event);
    void onFightDataFailed(engine::Object* event);

    [[nodiscard]] engine::Array* getRows() const { return m_rows.get(); }
    [[nodiscard]] WQLayer* getContent() const { return m_content; }
    [[nodiscard]] LianwuBackBarUI* getBackBar() const { return m_backBar; }
    [[nodiscard]] int getGroundId() const { return m_groundId; }
    [[nodiscard]] int getBossIndex() const { return m_bossIndex; }

private:
    LianwuchangUI() = default;

    [[nodiscard]] SysLianwuchangInfo* groundOf(int id) const;
    /// The boss at the current index of the current ground, or 0 when there is none.
    [[nodiscard]] int currentBoss() const;
    void buildRows();
    /// The current boss in the fight host already shown.
    void fightAgain();
    void backToList();
    void send(const char* command, engine::Array* params, engine::SelCallFuncO selector);

    RetainPtr<engine::Array> m_rows;
    WQLayer* m_content = nullptr;
    LianwuBackBarUI* m_backBar = nullptr;
    int m_groundId = -1;
    int m_bossIndex = -1;
    bool m_hearingClose = false;
    bool m_continuing = false;  // a later boss waits for its fight data
};
