#pragma once

#include <string>

#include "ui/WQLayer.h"

namespace engine {
class Armature;
}

/// Base of the small floating notice buttons of the main screen. While on stage it swallows
/// the touches that begin in its hit area (so what lies behind it gets none; its own buttons,
/// served first, still work) and does nothing with them. It can play a looping attention
/// animation over itself.
class FloatUI : public WQLayer {
public:
    /// The armature of the attention animation and its movement.
    static inline const std::string ANIMATION_NAME = "UI";
    static inline const std::string MOVEMENT_NAME = "tianjiangyuanbao";
    /// Where the armature is read from when nobody has registered it yet.
    static inline const std::string ANIMATION_FILE = "animate/UI.ExportJson";

    ~FloatUI() override;

    /// true: shows and plays the animation (made on first use; nothing when it already
    /// shows); false: stops it, removes it and forgets it.
    void showNoticeEffect(bool show);
    /// Places the animation: at the layer's top-left corner (0, 960) here.
    virtual void setAnimatorPos();
    /// The animation, or null.
    [[nodiscard]] engine::Armature* getNoticeAnimation() const { return m_animation; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

protected:
    FloatUI() = default;

private:
    engine::Armature* m_animation = nullptr;
};
