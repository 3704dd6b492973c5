#pragma once

#include <string>
#include <vector>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class WQButton;
class WQImage;

/// The main tool bar at the bottom of the game screen: home, formation, PvE map, duel, secret
/// manuals and shop. A tap posts "MAIN_TOOLBAR_CLICKED" with the button's index (0 to 5) as a
/// boxed int (each observer releases its reference); the main UI hub turns it into a screen.
/// The selected button mirrors the current screen: it is drawn disabled and takes no taps.
class ToolBarUI : public WQLayer {
public:
    static constexpr const char* MAIN_TOOLBAR_CLICKED = "MAIN_TOOLBAR_CLICKED";
    static constexpr int kButtonCount = 6;
    /// The first button's name; button i is named 10000 + i.
    static constexpr int kFirstButtonId = 10000;
    static constexpr int kButtonStep = 104;

    /// Loads the "main" sheets and builds the bar. Autoreleased.
    static ToolBarUI* create();

    void wqviewinit() override;
    void onResLoadComplete(engine::Object* path);

    /// 1 to 6 selects that button; below 1 clears the selection. Every button is enabled
    /// first. Any larger number is refused (logged) and changes nothing.
    void changeSelectedBtn(int n);
    /// Re-enables every button and clears the selection.
    void clearButtonFilter();
    /// While disabled every tap is ignored (a fight runs).
    void disableAll() { m_enabled = false; }
    void enableAll() { m_enabled = true; }
    [[nodiscard]] bool isBarEnabled() const { return m_enabled; }

    /// True when the player's level reaches the building's unlock level; otherwise a toast
    /// ("tqd_330" for "banghui", else the level and "tqd_78") and false.
    static bool checkLevelUnlock(const std::string& key);

    void btnClicked(engine::Object* sender, engine::ControlEvents event);

    /// The selected button's index 0 to 5, or -1.
    [[nodiscard]] int getSelectedIndex() const;
    [[nodiscard]] WQButton* getButton(int index) const;
    [[nodiscard]] const std::vector<WQButton*>& getButtons() const { return m_buttons; }

private:
    ToolBarUI() = default;

    std::vector<WQButton*> m_buttons;
    bool m_enabled = true;
    WQButton* m_selected = nullptr;
};
