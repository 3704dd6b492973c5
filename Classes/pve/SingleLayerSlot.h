#pragma once

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/ScrollItemLarge.h"

class SysBossInfo;
class SysTowerLayerInfo;
class UserTowerInfo;
class WQButton;

/// One layer of the floor shown: number and name, description, the boss with its defence
/// range, the layer's rewards and a state button (passed, attack, not open). Its attack posts
/// "startChuangguan" [boss id, tower id]. A record with an unclaimed wheel opens the wheel again.
class SingleLayerSlot : public ScrollItemLarge {
public:
    static constexpr float kWidth = 620;
    static constexpr float kHeight = 280;

    /// The row of `layer` (retained) on floor `floor` for `record` (retained; may be null).
    static SingleLayerSlot* create(UserTowerInfo* record, int floor, SysTowerLayerInfo* layer);
    void wqviewinit() override;
    void onExit() override;

    /// The boss row's answer (null when there is none).
    void onBossLoaded(SysBossInfo* boss);
    void onStateButton(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] WQButton* getStateButton() const { return m_state; }
    [[nodiscard]] SysTowerLayerInfo* getLayerInfo() const { return m_layer.get(); }

private:
    SingleLayerSlot() = default;
    void addStateButton();

    RetainPtr<UserTowerInfo> m_record;
    int m_floor = 1;
    RetainPtr<SysTowerLayerInfo> m_layer;
    RetainPtr<SysBossInfo> m_boss;
    WQButton* m_state = nullptr;
};
