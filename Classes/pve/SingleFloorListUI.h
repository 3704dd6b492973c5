#pragma once

#include <vector>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

namespace engine {
class Array;
}
class UserTowerInfo;
class WQButton;

/// The floor selector of a tower's floor view: one button per floor row, named by the row's
/// "id". Posts "gotoSelectedFloor" [tower id, floor] for a floor the player has reached.
class SingleFloorListUI : public WQLayer {
public:
    /// The selector over a record (retained; may be null) and the floor rows (retained).
    static SingleFloorListUI* create(UserTowerInfo* record, engine::Array* floors);
    void wqviewinit() override;
    void onExit() override;

    /// Takes new data without rebuilding the buttons.
    void setInfo(UserTowerInfo* record, engine::Array* floors, int shownFloor);
    [[nodiscard]] int getShownFloor() const { return m_shown; }
    [[nodiscard]] const std::vector<WQButton*>& getButtons() const { return m_buttons; }

    void onFloor(engine::Object* sender, engine::ControlEvents event);

private:
    SingleFloorListUI() = default;

    RetainPtr<UserTowerInfo> m_record;
    RetainPtr<engine::Array> m_floors;
    int m_shown = 1;
    std::vector<WQButton*> m_buttons;
};
