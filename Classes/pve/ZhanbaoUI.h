#pragma once

#include "engine/widget/ControlButton.h"
#include "ui/FullScreenUI.h"

class WQButton;
class WQImage;

namespace engine {
class Array;
}

/// The battle report: the player's attack formation on the left, the other side on the
/// right: another player's defence formation (asked of the server) or a PvE fight's enemies.
/// OK and the back bar hide it and show the panel it replaced. One panel is reused: each
/// `initData` replaces both columns.
class ZhanbaoUI : public FullScreenUI {
public:
    static ZhanbaoUI* create();
    void wqviewinit() override;

    /// PvE flag not 0: built at once from `npcs`; else formation 2 of `playerId` is asked for
    /// and the report is built from the reply (the right column left out on a refusal).
    void initData(int playerId, int pveFlag, engine::Array* npcs);

    /// The columns shown, or null.
    [[nodiscard]] WQLayer* getLeftColumn() const { return m_left; }
    [[nodiscard]] WQLayer* getRightColumn() const { return m_right; }
    [[nodiscard]] WQButton* getOkButton() const { return m_ok; }
    [[nodiscard]] int getPveFlag() const { return m_pveFlag; }

private:
    ZhanbaoUI() = default;
    void onOpponentFormation(engine::Object* reply);
    /// The columns from the NPC list (PvE) or the reply (PvP, null for none).
    void initUI(engine::Array* npcs, engine::Object* reply);
    void removeColumns();
    void onOk(engine::Object* sender, engine::ControlEvents event);

    int m_pveFlag = 0;
    int m_playerId = 0;
    WQImage* m_background = nullptr;
    WQLayer* m_left = nullptr;
    WQLayer* m_right = nullptr;
    WQButton* m_ok = nullptr;
};
