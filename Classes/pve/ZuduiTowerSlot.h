#pragma once

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/ScrollItemLarge.h"

class SysBossInfo;
class SysTowerLayerInfo;
class WQButton;

/// One team-tower layer in the team tab's list: name, lock, description, unlock rule, the
/// hall's figure, rewards, the boss and an enter button. Posts "enterZuduiHall" [layer id].
class ZuduiTowerSlot : public ScrollItemLarge {
public:
    static constexpr float kWidth = 620;
    static constexpr float kHeight = 280;

    /// The row of `layer` (retained); `open`: the team tower's opening flag; `figure`: the
    /// server's figure of the layer's hall.
    static ZuduiTowerSlot* create(SysTowerLayerInfo* layer, bool open, int figure);
    void wqviewinit() override;
    void onExit() override;

    void onEnterButton(engine::Object* sender, engine::ControlEvents event);
    void onBossLoaded(SysBossInfo* boss);

    [[nodiscard]] bool isUnlocked() const { return m_unlocked; }
    [[nodiscard]] WQButton* getEnterButton() const { return m_enter; }
    [[nodiscard]] int getLayerId() const;

private:
    ZuduiTowerSlot() = default;

    RetainPtr<SysTowerLayerInfo> m_layer;
    RetainPtr<SysBossInfo> m_boss;
    bool m_open = false;
    int m_figure = 0;
    bool m_unlocked = false;
    WQButton* m_enter = nullptr;
};

/// The head row of an open hall: the layer's name, description and boss.
class ZuduiLayerSlot : public WQLayer {
public:
    static constexpr float kHeight = 240;

    static ZuduiLayerSlot* create(SysTowerLayerInfo* layer);
    void wqviewinit() override;
    void onBossLoaded(SysBossInfo* boss);

private:
    ZuduiLayerSlot() = default;

    RetainPtr<SysTowerLayerInfo> m_layer;
    RetainPtr<SysBossInfo> m_boss;
};
