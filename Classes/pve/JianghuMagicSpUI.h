#pragma once

#include <string>

#include "engine/base/Object.h"
#include "ui/WQLayer.h"

class WQCallbackContainer;

namespace engine {
class Armature;
enum class MovementEventType;
}  // namespace engine

/// The attack effect of a boss fight over the battlefield ("bossdazhao" at (320, 620)):
/// shown while it plays, hidden again when it completes, then calls back.
class JianghuMagicSpUI : public WQLayer {
public:
    static JianghuMagicSpUI* create();
    ~JianghuMagicSpUI() override;
    void wqviewinit() override;
    /// By effect type: close combat, spells, ranged; any other value plays as close combat.
    void playMagicMovie(int effectType, engine::Object* target, engine::SelCallFuncO selector);
    [[nodiscard]] engine::Armature* getArmature() const { return m_armature; }
    void onMovement(engine::Armature* armature, engine::MovementEventType type, const std::string& name);

private:
    JianghuMagicSpUI() = default;
    engine::Armature* m_armature = nullptr;
    WQCallbackContainer* m_callback = nullptr;
};
