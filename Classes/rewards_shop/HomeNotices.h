#pragma once

#include "ui/FloatUI.h"

class SysQuestInfo;
class WQImage;
class WQLabel;

/// The home screen's notice of the current main quest: its name, the attention animation when
/// it is finished; a touch opens the quest's popup (finished) or the quest screen.
class MainQuestNotifyUI : public FloatUI {
public:
    static MainQuestNotifyUI* create();
    ~MainQuestNotifyUI() override;
    void wqviewinit() override;
    void setAnimatorPos() override;
    void onTouchEnded(engine::Touch* touch) override;

    /// Shows `quest` (retained); an unfinished quest's notice is visible only while the home
    /// town is.
    void setquest(SysQuestInfo* quest);
    [[nodiscard]] SysQuestInfo* getquest() const { return m_quest; }
    [[nodiscard]] WQLabel* getNameLabel() const { return m_name; }

private:
    MainQuestNotifyUI() = default;

    SysQuestInfo* m_quest = nullptr;
    WQLabel* m_name = nullptr;
};

/// The floating notice of finished quests, on the dialog hub. It follows "QuestFinished" and
/// "QuestNeedCheck"; a touch opens the quest screen.
class QuestFinishedNotifyUI : public FloatUI {
public:
    /// Above every reachable level: the notice stays hidden (kept as the game has it).
    static constexpr int kShowAboveLevel = 99999;

    static QuestFinishedNotifyUI* create();
    ~QuestFinishedNotifyUI() override;
    void wqviewinit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    /// While a fight runs the notice takes no touch.
    void setTouchLocked(bool locked);
    [[nodiscard]] bool isTouchLocked() const { return m_locked; }
    void onQuestFinished(engine::Object* event);
    void onQuestNeedCheck(engine::Object* event);

    [[nodiscard]] bool isTouched() const { return m_touched; }
    /// Opens the quest screen as a touch does.
    void open();

private:
    QuestFinishedNotifyUI() = default;
    void showNotice(bool show);

    bool m_touched = false;
    bool m_locked = false;
};

/// The grab-ingots notice: a touch opens the event hub on the grab-ingots event.
class MoneyReturnItemUI : public FloatUI {
public:
    static MoneyReturnItemUI* create();
    void wqviewinit() override;
    void setAnimatorPos() override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    MoneyReturnItemUI() = default;
};

/// The online-time reward: a chest with the countdown to the next reward, claimed with a
/// touch on the chest once due. After the last reward it posts "removeOnlineRewardUI".
class OnlineRewardUI : public FloatUI {
public:
    static OnlineRewardUI* create();
    void wqviewinit() override;
    void setAnimatorPos() override;
    void onEnter() override;
    void onExit() override;
    void onTouchEnded(engine::Touch* touch) override;

    /// The countdown, or "tqd_376" once due.
    void updateView();
    void tick(float dt);
    /// A touch on the chest: refused early with "tqd_377", else the claim.
    void claim();
    /// The reply of "GAH.GET_ZAIXIANREWARD".
    void onGetOnlineRewards(engine::Object* data);

    [[nodiscard]] WQLabel* getCountdownLabel() const { return m_countdown; }
    [[nodiscard]] WQImage* getPicture() const { return m_picture; }

private:
    OnlineRewardUI() = default;

    WQImage* m_picture = nullptr;
    WQLabel* m_countdown = nullptr;
    bool m_removed = false;
};
