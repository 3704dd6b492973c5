#pragma once

#include "data/RetainPtr.h"
#include "engine/base/Array.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class WQButton;
class WQLabel;

/// The grab-ingots page of the event hub: the event's counters, a cool-down between plays, and
/// the way into the catch-the-ingots game ("QIANGYUANBAO.GET_QIANGYUANBAOINFO").
class QiangYuanbaoUI : public WQLayer {
public:
    /// The u2 figure's divisor.
    static constexpr int kFigureDivisor = 50;
    /// The page's extent (its controls reach the more-plays button); it fits the hub unscrolled.
    static constexpr float kWidth = 600, kHeight = 640;

    static QiangYuanbaoUI* create();
    ~QiangYuanbaoUI() override;
    void wqviewinit() override;

    void onGetMoneyReturnData(engine::Object* data);
    /// The mini-game's callback: asks for the counters again.
    void refresh(engine::Object* unused);
    void refreshFunc(engine::Object* data);
    void coolDownFunc(float dt);
    void coolDownFuncEnd();
    void touchHandler(engine::Object* sender, engine::ControlEvents event);
    void onMore(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] static int playsLeft();
    [[nodiscard]] bool isCoolingDown() const { return m_coolingDown; }
    [[nodiscard]] WQButton* getJoinButton() const { return m_join; }
    [[nodiscard]] WQButton* getMoreButton() const { return m_more; }
    [[nodiscard]] WQLabel* getFigureLabel() const { return m_figure; }
    [[nodiscard]] WQLabel* getPlaysLeftLabel() const { return m_playsLeft; }
    [[nodiscard]] WQLabel* getPlaysUsedLabel() const { return m_playsUsed; }
    [[nodiscard]] WQLabel* getCountdownLabel() const { return m_countdown; }
    [[nodiscard]] engine::Array* getGameData() const { return m_gameData.get(); }

private:
    QiangYuanbaoUI() = default;
    /// Replaces the two records and the game data; false (floated, logged) for a refusal.
    bool takeReply(engine::Object* data, const char* what);
    void initControls();
    void writeLabels();
    void scheduleCoolDown();
    void updateJoin();

    WQLabel* m_u4 = nullptr;
    WQButton* m_join = nullptr;
    WQButton* m_ranking = nullptr;
    WQButton* m_more = nullptr;
    WQLabel* m_u1 = nullptr;
    WQLabel* m_e8 = nullptr;
    WQLabel* m_e7 = nullptr;
    WQLabel* m_e9 = nullptr;
    RetainPtr<engine::Array> m_gameData;
    WQLabel* m_playsLeft = nullptr;
    WQLabel* m_playsUsed = nullptr;
    WQLabel* m_figure = nullptr;
    WQLabel* m_coolCaption = nullptr;
    WQLabel* m_countdown = nullptr;
    bool m_coolingDown = false;
};
