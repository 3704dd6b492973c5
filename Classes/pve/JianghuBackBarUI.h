#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class ArtNumberLabel;
class SceneListPanelUI;
class WQButton;
class WQLabel;

namespace engine {
class Array;
}

/// The top bar of PvE rounds: the back button (to the chapter map), the location's name,
/// the round counter "round/rounds" and the scene list. Its controls follow the fight lock.
class JianghuBackBarUI : public WQLayer {
public:
    static JianghuBackBarUI* create();
    void wqviewinit() override;

    /// [fight type, round id, round count, scene id, scene rows, location name, chapter id,
    /// location id].
    void setBackBarData(engine::Array* data);
    void setBtnEnable(bool enabled);
    void onBack(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] WQButton* getBackButton() const { return m_back; }
    [[nodiscard]] WQLabel* getNameLabel() const { return m_name; }
    [[nodiscard]] ArtNumberLabel* getRoundLabel() const { return m_roundLabel; }
    [[nodiscard]] SceneListPanelUI* getSceneList() const { return m_sceneList; }

private:
    JianghuBackBarUI() = default;

    WQButton* m_back = nullptr;
    ArtNumberLabel* m_roundLabel = nullptr;
    WQLabel* m_name = nullptr;
    SceneListPanelUI* m_sceneList = nullptr;
    RetainPtr<engine::Array> m_data;
};
