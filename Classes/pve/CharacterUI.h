#pragma once

#include <array>
#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Geometry.h"
#include "ui/WQLayer.h"

class ProgressBar;
class WQCallbackContainer;
class WQImage;
class WQLabel;

namespace engine {
class Armature;
class Array;
class Bone;
enum class MovementEventType;
}  // namespace engine

/// One fighter of the fight view: an own hero at the bottom ("zhandou") or an enemy at the
/// top ("diren"), its picture on a bone of the animation, an HP bar, a name and, for own
/// figures, a missile. The view drives it; every step ends by calling the view back.
///
/// Data (`create`): [placeholder, kind, index, alone, name, kill progress, kill need, effect
/// type, current HP, maximum HP, picture path]. Kinds: 0 own, 1 the group of a normal round,
/// 2 the first enemy of a boss fight, 3 a further one, 4 an arena or duel enemy. The layer
/// stays at as3 (0, 0) and moves its animation inside its 640 x 960 frame (engine points).
class CharacterUI : public WQLayer {
public:
    /// Move-in callbacks: (owner, last, kind).
    using MoveCallback = void (*)(engine::Object* owner, bool last, int kind);

    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kStepSeconds = 0.13f;
    static constexpr float kBarSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.15f;
    /// The picture's rectangle in its file.
    static constexpr float kPictureWidth = 370;
    static constexpr float kPictureHeight = 310;
    /// Bones of the damage digits, left to right.
    static constexpr const char* DIGIT_BONES[] = {"shiwan_1", "wan_1", "qian_1", "bai_1", "shi_1", "ge_1"};

    static CharacterUI* create(int fightType, engine::Array* data);
    ~CharacterUI() override;
    void wqviewinit() override;

    /// Refills a standing figure from [fight type] + data: the dead and reward flags are
    /// cleared, bar, name and start slot at once, the picture after `delay` seconds.
    void changeData(engine::Array* data, float delay);
    void setIsLast(bool last) { m_isLast = last || m_alone; }
    void moveIn(engine::Object* owner, MoveCallback arrival);
    void xialuo(engine::Object* owner, MoveCallback drop);
    void readyAtk(engine::Object* target, engine::SelCallFuncO selector);
    /// Mode 0: a normal PvE strike by effect type; mode 1 (or a fight type other than 0): the
    /// boss strike in the middle of the field.
    void playAtkMc(engine::Object* target, engine::SelCallFuncO selector, int fightType, int mode,
                   const engine::Point& point);
    void playDefMc(int fightType, int mode, engine::Object* target, engine::SelCallFuncO selector);
    /// Animates the bar to `value` of `maximum`, then shows the damage or the fall.
    void refreshTiliBar(int value, int maximum, engine::Object* target, engine::SelCallFuncO selector, bool chest,
                        bool coins);
    void resetBossHeroWeizhi(engine::Object* target, engine::SelCallFuncO selector);
    void resetCharacterPostion(bool hidden);
    void playAtkEndRestBianxiao();
    void tweenShowCharacter();
    void tweenHideCharacter();
    void showCharacterXuetiaoAndName();
    void hideCharacterXuetiaoAndName();
    void setDefType(int effectType) { m_defType = effectType; }
    /// Hangs the name and the bar on `layer` (at as3 (0, 0) over every figure), so that no
    /// neighbour's picture covers them.
    void liftLabels(WQLayer* layer);

    [[nodiscard]] int getCurBossTili() const { return m_curHp; }
    [[nodiscard]] int getMaxBossTili() const { return m_maxHp; }
    [[nodiscard]] int getIdx() const { return m_index; }
    [[nodiscard]] int getEfftype() const { return m_effType; }
    [[nodiscard]] int getKind() const { return m_kind; }
    [[nodiscard]] bool isPlaceholder() const { return m_placeholder; }
    [[nodiscard]] bool isDead() const { return m_dead; }
    [[nodiscard]] bool isLast() const { return m_isLast; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// The picture path registered for this figure, "" when none is shown.
    [[nodiscard]] const std::string& getPicture() const { return m_shownPicture; }
    [[nodiscard]] engine::Armature* getArmature() const { return m_armature; }
    [[nodiscard]] ProgressBar* getHpBar() const { return m_hpBar; }
    [[nodiscard]] WQLabel* getNameLabel() const { return m_nameLabel; }
    [[nodiscard]] WQImage* getMissile() const { return m_missile; }
    [[nodiscard]] engine::Point startSlot() const;
    [[nodiscard]] engine::Point standingSlot() const;
    /// The frame shown on a digit bone ("" when cleared).
    [[nodiscard]] std::string digitOn(const std::string& bone) const;
    /// Seconds an own figure waits before it slides in.
    [[nodiscard]] float slideDelay() const;

    void onFrameEvent(engine::Bone* bone, const std::string& event, int keyFrame, int frame);

private:
    CharacterUI() = default;
    void readData(engine::Array* data, int offset);
    void buildBar();
    void placeLabels();
    void placePicture();
    void clearPicture();
    void showDigits(int lost);
    void fire();
    void play(const char* movement);
    void onSlideEnd();
    void onBarEnd(engine::Object* object);
    void onBossVanished();
    void onBossBack();
    void placeDelayedPicture(float dt);
    [[nodiscard]] float animationScale() const;
    [[nodiscard]] float animationHeight() const;
    [[nodiscard]] float nameWidth() const;
    [[nodiscard]] engine::Bone* pictureBone() const;

    int m_fightType = 0;
    bool m_placeholder = false;
    int m_kind = 0;
    int m_index = 0;
    bool m_alone = false;
    std::string m_name;
    int m_killProgress = 0;
    int m_killNeed = 0;
    int m_effType = 0;
    int m_curHp = 0;
    int m_maxHp = 0;
    std::string m_picture;
    std::string m_shownPicture;
    WQCallbackContainer* m_callback = nullptr;
    ProgressBar* m_hpBar = nullptr;
    bool m_chest = false;
    bool m_coins = false;
    int m_defType = 0;
    WQLabel* m_nameLabel = nullptr;
    WQImage* m_missile = nullptr;
    engine::Point m_savedPosition;
    int m_lost = 0;
    int m_newValue = 0;
    bool m_isLast = false;
    engine::WeakRef<engine::Object> m_owner;
    MoveCallback m_arrival = nullptr;
    MoveCallback m_drop = nullptr;
    engine::Point m_targetPoint;
    bool m_dead = false;
    engine::Armature* m_armature = nullptr;
};
