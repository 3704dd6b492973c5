#pragma once

#include <array>
#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class WQButton;
class WQImage;

/// The home town: a background with seven buildings, each a button with its nameplate. A tap
/// on a building the player's level has unlocked posts the building's click notification,
/// which the scene-switching layer turns into the feature; a locked one shows the level
/// needed. The town plays its own music and starts the first-login tutorial.
class ShouYeScene : public WQLayer {
public:
    static constexpr const char* CLICK_JIANGHU = "click_jianghu_ShouYeScene";
    static constexpr const char* CLICK_QIANGQIN = "click_qiangqin_ShouYeScene";
    static constexpr const char* CLICK_MIJI = "click_miji_ShouYeScene";
    static constexpr const char* CLICK_LILIAN = "click_lilian_ShouYeScene";
    static constexpr const char* CLICK_CHUANGGUAN = "click_chuangguan_ShouYeScene";
    static constexpr const char* CLICK_BIWU = "click_biwu_ShouYeScene";
    static constexpr const char* CLICK_JINGJI = "click_jingji_ShouYeScene";
    static constexpr const char* MUSIC = "sound/zhucheng.mp3";
    static constexpr const char* BACKGROUND = "shouye_scene_bg.png";

    /// One building: its picture, as3 top-left, unlock key, nameplates (unlocked / locked;
    /// no locked form: ""), the nameplate offset and the click notification.
    struct Building {
        const char* image;
        float x, y;
        const char* key;
        const char* plate;
        const char* lockedPlate;
        float dx, dy;
        const char* notification;
    };
    /// PvE, courtship, secret manuals, trials, towers, duel, arena: the order they are built in.
    static const std::array<Building, 7> kBuildings;
    /// Index of the arena, whose nameplate is placed its own way.
    static constexpr std::size_t kArena = 6;

    /// Plays the town music and loads the "shouye" sheets, then builds the town. Autoreleased.
    static ShouYeScene* create();
    ~ShouYeScene() override;

    void wqviewinit() override;
    void completeHandler(engine::Object* path);
    void onExit() override;

    /// The tap on a building (the button's name is its unlock key).
    void touchBuilding(engine::Object* sender, engine::ControlEvents event);
    /// What a tap on the building of `key` does: its notification when unlocked, else the
    /// level toast.
    void tapBuilding(const std::string& key);

    /// The button of building `index` (table order), or null before the town is built.
    [[nodiscard]] WQButton* getBuilding(std::size_t index) const { return m_buttons[index]; }
    /// The nameplate of building `index`.
    [[nodiscard]] WQImage* getNameplate(std::size_t index) const { return m_plates[index]; }
    /// The nameplate picture chosen for building `index` ("" before the town is built).
    [[nodiscard]] const std::string& getNameplateImage(std::size_t index) const { return m_plateNames[index]; }

private:
    ShouYeScene() = default;
    void initcontrols();

    std::array<WQButton*, 7> m_buttons{};
    std::array<WQImage*, 7> m_plates{};
    std::array<std::string, 7> m_plateNames;
    bool m_built = false;
};
