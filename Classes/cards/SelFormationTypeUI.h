#pragma once

#include "engine/widget/ControlButton.h"
#include "ui/FullScreenUI.h"

class WQButton;
class WQLabel;

/// The small chooser, opened from another player's profile, of which formation of that player
/// to view: attack, or defence (refused below the defence formation's level).
class SelFormationTypeUI : public FullScreenUI {
public:
    /// Autoreleased; built by `initData`.
    static SelFormationTypeUI* create();
    /// Builds the chooser for player `userId`.
    void initData(int userId, bool defenceAllowed);
    /// Closes the chooser through the dialog hub.
    void onBackBarClicked(engine::Object* object) override;

    [[nodiscard]] int getUserId() const { return m_userId; }
    [[nodiscard]] bool isDefenceAllowed() const { return m_defenceAllowed; }
    [[nodiscard]] WQButton* getAttackButton() const { return m_attackButton; }
    [[nodiscard]] WQButton* getDefenceButton() const { return m_defenceButton; }
    [[nodiscard]] WQButton* getCloseButton() const { return m_closeButton; }
    [[nodiscard]] WQLabel* getTitle() const { return m_title; }

private:
    SelFormationTypeUI() = default;
    void onButton(engine::Object* sender, engine::ControlEvents event);
    void open(int formation);

    int m_userId = 0;
    bool m_defenceAllowed = false;
    WQButton* m_attackButton = nullptr;
    WQButton* m_defenceButton = nullptr;
    WQLabel* m_title = nullptr;
    WQButton* m_closeButton = nullptr;
};
