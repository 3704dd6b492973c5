#pragma once

#include <string>

#include "engine/fx/ArmatureAnimation.h"
#include "ui/WQLayer.h"

class WQCallbackContainer;
class WQImage;

namespace engine {
class Armature;
}

/// The intro comic shown before character creation: the full-screen armature "manhua" played
/// once, with a skip picture. When the comic ends or is skipped the opener's callback runs,
/// once, with no object.
class ManHuaUI : public WQLayer {
public:
    static constexpr const char* EXPORT_JSON = "animate/manhua/manhua.ExportJson";
    /// Atlas pages "animate/manhua/manhua0.png" / ".plist" to "manhua7".
    static constexpr int ATLAS_PAGES = 8;
    static constexpr const char* ARMATURE = "manhua";
    static constexpr const char* MOVEMENT = "manhua";
    static constexpr const char* SKIP_IMAGE = "ui/manhuatiaoguo.png";
    /// The skip image's node name, for whoever drives the screen.
    static constexpr const char* SKIP_NAME = "skip";
    static constexpr float SKIP_X = 520.0f;
    static constexpr float SKIP_Y = 880.0f;

    /// The comic, playing; `selector` of `target` (held weakly) runs when it ends or is
    /// skipped. Autoreleased; null when the layer cannot be made.
    static ManHuaUI* create(engine::Object* target, engine::SelCallFuncO selector);
    ~ManHuaUI() override;

    /// Lowers the screen mask, registers the export and plays the comic with its skip picture.
    void wqviewinit() override;

    /// The skip picture's tap.
    void onSkip(engine::Object* sender);
    /// The armature's movement events: completion ends the comic.
    void onMovement(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

    [[nodiscard]] engine::Armature* getArmature() const { return m_armature; }
    [[nodiscard]] WQImage* getSkipImage() const { return m_skipImage; }
    /// True once the callback has run.
    [[nodiscard]] bool isFinished() const { return m_finished; }

private:
    ManHuaUI() = default;
    void valueinit(engine::Object* target, engine::SelCallFuncO selector);
    void finish();
    void finishLater(float dt);

    WQCallbackContainer* m_callback = nullptr;
    WQImage* m_skipImage = nullptr;
    engine::Armature* m_armature = nullptr;
    bool m_finished = false;
};
