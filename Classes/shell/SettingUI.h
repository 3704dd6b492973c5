#pragma once

#include <string>

#include "ui/WQLayer.h"

class WQLabel;

/// The settings block of the system panel: one row per shown setting type (music, sound
/// effects). A change is kept in the player state, sent to the game server ("PO.UPDATE_SET",
/// no answer awaited), stored in the local settings of the signed-in account and applied to
/// the sound switches.
class SettingUI : public WQLayer {
public:
    static inline const std::string SETTING_CHANGED = "setting_changed";

    static SettingUI* create();
    ~SettingUI() override;
    void wqviewinit() override;
    /// Observer of "setting_changed" [type, value]; releases the event.
    void settingChangedHandler(engine::Object* event);

    /// The text style the system panel's blocks share.
    static WQLabel* blockText(float width, float height, const std::string& text);
    /// The cache name of the signed-in account: the per-account prefix of the local settings.
    [[nodiscard]] static std::string accountCacheName();

private:
    SettingUI() = default;
};
