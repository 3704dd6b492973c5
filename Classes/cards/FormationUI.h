#pragma once

#include <string>

#include "ui/FullScreenUI.h"

class BattleNumberBar;
class FormationPanel;

/// The formation screen of the tool bar: the attack formation and the defence formation side
/// by side (the defence one locked below its level), with the attack range of the first and
/// the defence range of the second above them. It only shows: a slot or a panel's enter
/// button opens the position view of that formation.
///
/// Built at once; its init-OK "FormUIInitOKEvent" follows on the next frame, so an opener
/// that observes only after creating it still hears it.
class FormationUI : public FullScreenUI {
public:
    static inline const std::string FormUIInitOKEvent = "FormUIInitOKEvent";

    /// Autoreleased.
    static FormationUI* create();
    ~FormationUI() override;
    void wqviewinit() override;
    /// Both ranges and both panels from the player's formations again; the position view goes.
    void refresh() override;

    [[nodiscard]] BattleNumberBar* getAttackBar() const { return m_attackBar; }
    [[nodiscard]] BattleNumberBar* getDefenceBar() const { return m_defenceBar; }
    [[nodiscard]] FormationPanel* getAttackPanel() const { return m_attackPanel; }
    [[nodiscard]] FormationPanel* getDefencePanel() const { return m_defencePanel; }
    [[nodiscard]] FormationPanel* getLockedDefencePanel() const { return m_lockedDefencePanel; }

    /// "showformationview" [boxed formation, slot, boxed position]: the position view of that
    /// slot (position -1 when absent), returning here. Releases the event.
    void onShowFormationView(engine::Object* event);

private:
    FormationUI() = default;
    void onSheetLoaded(engine::Object* path);
    void build();
    void setBars();
    void postInitOk(float dt);

    BattleNumberBar* m_attackBar = nullptr;
    BattleNumberBar* m_defenceBar = nullptr;
    FormationPanel* m_attackPanel = nullptr;
    FormationPanel* m_defencePanel = nullptr;
    FormationPanel* m_lockedDefencePanel = nullptr;
    bool m_built = false;
};
