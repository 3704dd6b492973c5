#pragma once

#include <string>

#include "ui/WQLayer.h"

class BackBarUI;

/// A full-screen panel: it replaces another panel (hidden while it is shown), shows the back
/// bar at the top and, on the bar's back button, hides itself and shows the panel it
/// replaced again, or the home screen when that panel is gone. The panel is only hidden;
/// its owner decides when to remove it.
class FullScreenUI : public WQLayer {
public:
    /// How the home screen is shown when there is no panel to return to (the root scene
    /// installs it; until then nothing is shown). Null uninstalls.
    using HomeScreen = void (*)();
    static void setHomeScreen(HomeScreen show);

    /// A plain full-screen panel (subclasses build their own). Autoreleased.
    static FullScreenUI* create();

    /// Hides the panel to return to, when set.
    void wqviewinit() override;

    /// With `replace` or a non-null `panel`, the panel to return to becomes `panel` (held
    /// weakly); then, when one is set, it is hidden.
    void setBackUI(WQLayer* panel, bool replace);
    /// The panel to return to, or null (none set, or destroyed since).
    [[nodiscard]] WQLayer* getBackUI() const { return m_backUI.get(); }

    /// Sets the visible flag; making the panel visible also calls `refresh()`.
    void setVisible(bool visible) override;
    /// Re-reads the panel's data; empty here.
    virtual void refresh() {}
    /// The back bar's tap: hides this panel, shows the panel to return to when it is still
    /// attached, else the home screen; an object passed in is released (the caller hands over
    /// one reference; the back bar passes none).
    virtual void onBackBarClicked(engine::Object* object);

    /// First call: creates the back bar at as3 (0, 0) with the title picture `title` (".png"
    /// completed when it has no "."), the back button shown by `showBackBtn`, and this panel's
    /// `onBackBarClicked` as its callback. Later calls only show the bar again.
    void showBackBar(const std::string& title);
    /// Removes the back bar (with cleanup) and forgets it.
    void hideBackBar();
    /// Whether the back bar shows its back button (true at construction).
    void showBackBtn(bool show);
    [[nodiscard]] BackBarUI* getBackBar() const { return m_backBar; }

protected:
    FullScreenUI() = default;

private:
    engine::WeakRef<WQLayer> m_backUI;
    BackBarUI* m_backBar = nullptr;
    bool m_showBackButton = true;
};
