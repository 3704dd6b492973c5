#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine
class SysHuodongChargeInfo;
class SysHuodongInfo;
class UserHuodongChargeInfo;
class WQButton;
class WQLabel;

/// One reward tier of a top-up event: its rewards, claimed / allowed and the claim button,
/// which posts "GET_REWARD" [tier id] while a claim is open.
class HuodongChongzhiItem : public WQLayer {
public:
    static constexpr const char* GET_REWARD = "GET_REWARD";

    /// Autoreleased; the tier and the state ({"id", "got", "remain"}) are retained.
    static HuodongChongzhiItem* create(int eventId, SysHuodongChargeInfo* tier, engine::Dictionary* state);
    ~HuodongChongzhiItem() override;
    void wqviewinit() override;

    [[nodiscard]] SysHuodongChargeInfo* getsysinfo() const { return m_tier.get(); }
    void setsysinfo(SysHuodongChargeInfo* tier);
    /// A new state: the label and the button follow it.
    void refresh(engine::Dictionary* state);
    /// "got" + "/" + use count.
    [[nodiscard]] std::string getStateString() const;
    [[nodiscard]] int getRemain() const;
    void onGet(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] WQLabel* getProgress() const { return m_progress; }
    [[nodiscard]] engine::Array* getCells() const { return m_cells.get(); }

private:
    HuodongChongzhiItem() = default;
    [[nodiscard]] int stateValue(const char* key) const;

    int m_eventId = 0;
    RetainPtr<SysHuodongChargeInfo> m_tier;
    RetainPtr<engine::Dictionary> m_state;
    RetainPtr<engine::Array> m_cells;
    WQLabel* m_progress = nullptr;
    WQButton* m_button = nullptr;
};

/// The page of a top-up reward event (type 9): title, description, an optional countdown and
/// one row per tier, claimable first ("HD.GET_CHONGZHIDATA", "HD.GET_CHONGZHIREWARD").
class HuodongChongzhiUI : public WQLayer {
public:
    static constexpr float kRowStep = 200;
    static constexpr float kRowsTop = 430;

    static HuodongChongzhiUI* create(SysHuodongInfo* row);
    ~HuodongChongzhiUI() override;
    void wqviewinit() override;
    void onExit() override;

    void onGetChongzhiData(engine::Object* data);
    void onGetRewardEvent(engine::Object* event);
    void onGetChongzhiReward(engine::Object* data);
    void onRefresh(engine::Object* event);
    void onTick(float dt);

    [[nodiscard]] int getRemaining() const { return m_remaining; }
    [[nodiscard]] bool isTicking() const { return m_ticking; }
    [[nodiscard]] WQLabel* getCountdown() const { return m_countdown; }
    [[nodiscard]] WQLayer* getRows() const { return m_rows; }
    [[nodiscard]] engine::Array* getTiers() const { return m_tiers.get(); }
    [[nodiscard]] UserHuodongChargeInfo* getRecord() const { return m_record.get(); }
    [[nodiscard]] engine::Dictionary* getRewardState() const { return m_state.get(); }

private:
    HuodongChongzhiUI() = default;
    void buildRows();

    RetainPtr<SysHuodongInfo> m_row;
    WQLabel* m_title = nullptr;
    RetainPtr<engine::Array> m_tiers;
    WQLayer* m_rows = nullptr;
    WQLabel* m_countdown = nullptr;
    RetainPtr<UserHuodongChargeInfo> m_record;
    int m_remaining = 0;
    bool m_ticking = false;
    RetainPtr<engine::Dictionary> m_state;
};
