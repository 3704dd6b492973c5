#pragma once

#include <vector>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class WQButton;
class WQLabel;
class ZuduiPlayer;
class ZuduiTeam;

/// One member cell of a hall team: the hero and name of a member, with a remove button for
/// the leader on others' cells, or an empty cell that posts "zuduiJiaru" [team id].
class TeamPlayerSlot : public WQLayer {
public:
    static TeamPlayerSlot* create(ZuduiPlayer* member, int teamId, int leaderId);
    void wqviewinit() override;
    void onEnter() override;
    void onExit() override;
    /// Rebuilds for a new member (null: an empty cell).
    void setZuduiPlayerInfo(ZuduiPlayer* member);

    void onPicture(engine::Object* sender);
    void onRemove(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] ZuduiPlayer* getMember() const { return m_member.get(); }
    [[nodiscard]] WQButton* getRemoveButton() const { return m_remove; }
    [[nodiscard]] WQLayer* getEmptyCell() const { return m_empty; }
    [[nodiscard]] WQLabel* getNameLabel() const { return m_name; }

private:
    TeamPlayerSlot() = default;
    void build();
    void listen();

    RetainPtr<ZuduiPlayer> m_member;
    int m_teamId = 0;
    int m_leaderId = 0;
    WQLayer* m_picture = nullptr;
    WQLabel* m_name = nullptr;
    WQButton* m_remove = nullptr;
    WQLayer* m_empty = nullptr;
};

/// One team of a hall: number, summed attack range, three member cells and, on the player's
/// own team, its buttons ("jiesan", "yaoqing", "tiaozhan" for the leader; "likai", "yaoqing"
/// for a member).
class ZuduiTeamSlot : public WQLayer {
public:
    static constexpr float kOwnHeight = 260;
    static constexpr float kOtherHeight = 160;

    static ZuduiTeamSlot* create(ZuduiTeam* team, bool ownTeam);
    void wqviewinit() override;
    void onExit() override;

    [[nodiscard]] int getTeamId() const;
    /// Builds the view again for `team`.
    void setTeamInfo(ZuduiTeam* team);

    void onButton(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] ZuduiTeam* getTeam() const { return m_team.get(); }
    [[nodiscard]] bool isOwnTeam() const { return m_own; }
    [[nodiscard]] const std::vector<WQButton*>& getButtons() const { return m_buttons; }
    /// The button named `name`, or null.
    [[nodiscard]] WQButton* getButton(const std::string& name) const;
    [[nodiscard]] const std::vector<TeamPlayerSlot*>& getCells() const { return m_cells; }
    [[nodiscard]] WQLabel* getAttackLabel() const { return m_attack; }

private:
    ZuduiTeamSlot() = default;
    void build();
    void unhook();

    RetainPtr<ZuduiTeam> m_team;
    bool m_own = false;
    WQLabel* m_number = nullptr;
    WQLabel* m_attack = nullptr;
    std::vector<WQButton*> m_buttons;
    std::vector<TeamPlayerSlot*> m_cells;
};
