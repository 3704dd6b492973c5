#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"

namespace engine {
class Array;
}
class WQButton;
class WQCallbackContainer;
class WQImage;
class WQLabel;

/// One face-down cell of the team reward pick; a tap posts "zuduiRewardSel" [index].
class ZuduiChoujiangSlot : public WQLayer {
public:
    static ZuduiChoujiangSlot* create(int index);
    void wqviewinit() override;
    void onEnter() override;
    void onExit() override;
    /// Shows or hides the selected mark (made on first use); the same flag again does nothing.
    void setselected(bool selected);
    [[nodiscard]] bool getselected() const { return m_selected; }
    [[nodiscard]] int getIndex() const { return m_index; }
    void onTapped(engine::Object* sender);

private:
    ZuduiChoujiangSlot() = default;

    int m_index = 0;
    WQLayer* m_background = nullptr;
    WQImage* m_mark = nullptr;
    bool m_selected = false;
};

/// The six-cell reward pick after a won team fight: the player picks within 20 s
/// ("CGO.ZD_XUANZE", no reply); the server's settled result (pushed) turns the cells over with
/// the names of who took each. The claim button calls back and posts "chuangguanLingqu".
class ZuduiChoujiangUI : public PopUI {
public:
    static constexpr int kCells = 6;
    static constexpr int kCountdown = 20;
    /// Seconds after the countdown that the pick waits for a result under the mask.
    static constexpr int kResultWait = 10;

    static ZuduiChoujiangUI* create(int layerId, int teamId, engine::Object* target, engine::SelCallFuncO selector);
    ~ZuduiChoujiangUI() override;
    void wqviewinit() override;
    void onExit() override;

    /// A pushed result [[reward records], [[cell index, taker name], ...]]; a later one
    /// replaces an earlier one.
    void setJiangli(engine::Array* result);
    void onRewardSel(engine::Object* event);
    void onSecond(float dt);
    void onClaim(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] int getPicked() const { return m_picked; }
    [[nodiscard]] int getCountdown() const { return m_countdown; }
    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] bool isResultShown() const { return m_shown; }
    [[nodiscard]] bool isWaitingUnderMask() const { return m_masked; }
    [[nodiscard]] const std::vector<ZuduiChoujiangSlot*>& getCells() const { return m_cells; }
    [[nodiscard]] const std::vector<WQLayer*>& getRewardCells() const { return m_rewardCells; }
    [[nodiscard]] const std::vector<WQLabel*>& getTakerLabels() const { return m_takerLabels; }
    [[nodiscard]] const std::map<int, std::string>& getTakers() const { return m_takers; }
    [[nodiscard]] WQButton* getClaimButton() const { return m_claim; }
    [[nodiscard]] WQLabel* getHint() const { return m_hint; }
    [[nodiscard]] WQLabel* getCountdownLabel() const { return m_countdownLabel; }

private:
    ZuduiChoujiangUI() = default;
    void showResult();
    void clearResultView();
    void raiseMask(bool up);

    int m_layerId = 0;
    int m_teamId = 0;
    WQCallbackContainer* m_callback = nullptr;
    std::vector<ZuduiChoujiangSlot*> m_cells;
    RetainPtr<engine::Array> m_rewards;  // UserResourceData
    std::map<int, std::string> m_takers;
    bool m_hasResult = false;
    bool m_shown = false;
    bool m_masked = false;
    int m_picked = -1;
    int m_countdown = kCountdown;
    int m_waited = 0;
    bool m_ready = false;
    std::vector<WQLayer*> m_rewardCells;
    std::vector<WQLabel*> m_takerLabels;
    WQLabel* m_hint = nullptr;
    WQLabel* m_countdownLabel = nullptr;
    WQButton* m_claim = nullptr;
};
