#pragma once

#include "engine/widget/ControlButton.h"
#include "ui/FloatUI.h"
#include "ui/WQLayer.h"

class SysDailyRewardOnce;
class WQButton;
class WQImage;
class WQLabel;

/// The floating gift icon of the six-day welcome gift; it blinks while today's gift is open,
/// and a touch posts "DailyRewardOnceNotifyUI.Click".
class DailyRewardOnceNotifyUI : public FloatUI {
public:
    static constexpr const char* CLICK = "DailyRewardOnceNotifyUI.Click";

    static DailyRewardOnceNotifyUI* create();
    void wqviewinit() override;
    void setAnimatorPos() override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    DailyRewardOnceNotifyUI() = default;
};

/// One day of the gift: its picture, its state mark, its day and its reward.
class DailyRewardOnceItem : public WQLayer {
public:
    static constexpr float WIDTH = 135;
    static constexpr float HEIGHT = 210;

    static DailyRewardOnceItem* create();
    ~DailyRewardOnceItem() override;
    /// The day row (retained), set before the item enters the scene.
    void setDay(SysDailyRewardOnce* day);
    /// Builds the item anew each time, from the player's state at that moment.
    void onEnter() override;

    [[nodiscard]] SysDailyRewardOnce* getDay() const { return m_day; }
    /// The mark's picture name, "" without one.
    [[nodiscard]] const std::string& getMarkName() const { return m_markName; }
    [[nodiscard]] WQLabel* getDayLabel() const { return m_dayLabel; }
    [[nodiscard]] WQLabel* getRewardLabel() const { return m_rewardLabel; }

    /// The reward text of a day's first reward entry {"type", "number", "id"}.
    [[nodiscard]] static std::string rewardText(const engine::Object* entry);

private:
    DailyRewardOnceItem() = default;
    void build();

    SysDailyRewardOnce* m_day = nullptr;
    std::string m_markName;
    WQLabel* m_dayLabel = nullptr;
    WQLabel* m_rewardLabel = nullptr;
};

/// The six days in a 3 x 2 grid and one button: claim today's gift, or close when there is
/// none. Every ending posts "DailyRewardOnceUI.Close" once; the dialog hub removes it.
class DailyRewardOnceUI : public WQLayer {
public:
    static constexpr const char* CLOSE = "DailyRewardOnceUI.Close";

    static DailyRewardOnceUI* create();
    void wqviewinit() override;
    void onButton(engine::Object* sender, engine::ControlEvents event);
    /// The reply of "PO.DAILYREWARD_ONCE_GETREWARD".
    void onGetReward(engine::Object* data);

    [[nodiscard]] int getTodayIndex() const { return m_today; }
    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] const std::string& getButtonFrame() const { return m_buttonFrame; }
    [[nodiscard]] DailyRewardOnceItem* getItem(int i) const { return i >= 0 && i < 6 ? m_items[i] : nullptr; }

private:
    DailyRewardOnceUI() = default;
    void close();

    WQButton* m_button = nullptr;
    std::string m_buttonFrame;
    DailyRewardOnceItem* m_items[6] = {};
    int m_today = -1;
    bool m_waiting = false;
    bool m_closed = false;
};
