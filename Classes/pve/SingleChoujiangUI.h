#pragma once

#include <vector>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"

class SingleChoujiangSlot;
class SysTowerLayerInfo;
class UserTowerInfo;
class WQButton;
class WQLabel;

/// The reward wheel of a won tower layer: the eight rewards of the tower record in a ring, a
/// light that spins to the cell the server drew, paid re-draws ("CGO.CHONGCHOU") and the claim,
/// which posts "chuangguanLingqu" [tower id] for the tower screen.
class SingleChoujiangUI : public PopUI {
public:
    static constexpr float kStepSeconds = 0.15f;
    static constexpr int kTimeout = 20;

    /// The wheel of `record` (retained) for `layer` (retained; may be null). `first`: opened
    /// right after the win, the spin still to run; else lit on the record's drawn cell.
    static SingleChoujiangUI* create(UserTowerInfo* record, SysTowerLayerInfo* layer, bool first);
    void wqviewinit() override;
    void onExit() override;

    void onButton(engine::Object* sender, engine::ControlEvents event);
    /// A tap on a cell: the card or fragment cells open their detail.
    void onCellTapped(engine::Object* cell);
    void onChongchou(engine::Object* data);
    void onSpinTick(float dt);

    /// Sets the buttons for the first draw or the next re-draw.
    void refreshBtnView();
    /// Spins the light from the lit cell to the record's drawn cell.
    void startChouJiang();

    [[nodiscard]] int getLitCell() const { return m_lit; }
    [[nodiscard]] int getSteps() const { return m_steps; }
    [[nodiscard]] int getStepsDone() const { return m_done; }
    [[nodiscard]] bool isSpinning() const { return m_spinning; }
    [[nodiscard]] bool isFirst() const { return m_first; }
    [[nodiscard]] const std::vector<SingleChoujiangSlot*>& getCells() const { return m_cells; }
    [[nodiscard]] WQButton* getDrawButton() const { return m_draw; }
    [[nodiscard]] WQButton* getClaimButton() const { return m_claim; }
    [[nodiscard]] WQLabel* getDrawCaption() const { return m_caption; }
    [[nodiscard]] UserTowerInfo* getRecord() const { return m_record.get(); }

private:
    SingleChoujiangUI() = default;
    void selectOnly(int cell);

    RetainPtr<UserTowerInfo> m_record;
    RetainPtr<SysTowerLayerInfo> m_layer;
    bool m_first = true;
    int m_lit = 0;
    int m_steps = 0;
    int m_done = 0;
    bool m_spinning = false;
    std::vector<SingleChoujiangSlot*> m_cells;
    WQButton* m_claim = nullptr;
    WQButton* m_draw = nullptr;
    WQLabel* m_caption = nullptr;
};
