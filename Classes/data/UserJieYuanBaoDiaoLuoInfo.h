#pragma once

#include <string>

#include "data/BasicInfo.h"

/// One drop of the catch-the-ingots mini-game, made from a drop-table row; each drop has its
/// own record so that the speed-up shortens each one's fall by itself.
class UserJieYuanBaoDiaoLuoInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserJieYuanBaoDiaoLuoInfo)

    [[nodiscard]] int getInt0() const { return m_int0; }
    [[nodiscard]] int getInt1() const { return m_int1; }
    [[nodiscard]] const std::string& getText() const { return m_text; }
    void setInt0(int value) { m_int0 = value; }
    void setInt1(int value) { m_int1 = value; }
    void setText(const std::string& text) { m_text = text; }

    /// 1 coin, 2 ingot, 35 bomb.
    [[nodiscard]] int getType() const { return m_int0; }
    [[nodiscard]] int getAmount() const { return m_int1; }
    [[nodiscard]] const std::string& getPicture() const { return m_text; }
    [[nodiscard]] int getScoreChange() const { return m_scoreChange; }
    void setScoreChange(int value) { m_scoreChange = value; }
    /// Seconds from the top to the boat.
    [[nodiscard]] float getFallTime() const { return m_fallTime; }
    void setFallTime(float seconds) { m_fallTime = seconds; }
    /// Seconds taken off the fall every 10 s.
    [[nodiscard]] float getFallTimeDecrease() const { return m_fallTimeDecrease; }
    void setFallTimeDecrease(float seconds) { m_fallTimeDecrease = seconds; }

private:
    int m_int0 = 0;
    int m_int1 = 0;
    std::string m_text;
    int m_scoreChange = 0;
    float m_fallTime = 0;
    float m_fallTimeDecrease = 0;
};
