#pragma once

#include "engine/base/Object.h"
#include "ui/WQLayer.h"

class WQCallbackContainer;

namespace engine {
class Armature;
class Array;
enum class MovementEventType;
}  // namespace engine

/// The round caption ("huihe" at (320, 580)): kind 0 "Round" with the round's digit on the
/// bone "shuzi", any other kind the boss caption. Hidden until played; hides again and calls
/// back when its movement completes.
class JianghuZimu : public WQLayer {
public:
    /// Kind 0 round, else boss; `round` is [round id, round count].
    static JianghuZimu* create(int kind, engine::Array* round);
    ~JianghuZimu() override;
    void wqviewinit() override;
    /// Shows the CHS digit of the id's last digit on "shuzi".
    void changeZimuImg(int roundId);
    void playzimu(engine::Object* target, engine::SelCallFuncO selector, int kind);

    [[nodiscard]] int getRoundId() const { return m_roundId; }
    [[nodiscard]] int getRoundCount() const { return m_roundCount; }
    [[nodiscard]] engine::Armature* getArmature() const { return m_armature; }
    /// The frame shown on "shuzi" ("" when none).
    [[nodiscard]] std::string getDigitFrame() const;
    void onMovement(engine::Armature* armature, engine::MovementEventType type, const std::string& name);

private:
    JianghuZimu() = default;
    int m_roundId = 0;
    int m_roundCount = 0;
    int m_kind = 0;
    engine::Armature* m_armature = nullptr;
    WQCallbackContainer* m_callback = nullptr;
};
