#pragma once

#include <string>

#include "data/BasicInfo.h"

/// One drop-table row of the ingot-grab event.
class SysQiangyuanbaoInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysQiangyuanbaoInfo)

    /// Fills the row from [id, type, amount, count per game, picture, fall time, fall-time
    /// decrease, score change]; no array leaves it unchanged, a missing or wrong-typed element
    /// keeps its field.
    void loadFromPacket(const engine::Object* data);

    /// Row id.
    [[nodiscard]] int getId() const { return m_id; }
    /// 1 coin, 2 ingot, 35 bomb.
    [[nodiscard]] int getType() const { return m_type; }
    [[nodiscard]] int getAmount() const { return m_amount; }
    /// How many fall in one game.
    [[nodiscard]] int getCountPerGame() const { return m_countPerGame; }
    /// Picture name.
    [[nodiscard]] const std::string& getPicture() const { return m_picture; }
    /// Fall time in hundredths of a second.
    [[nodiscard]] int getFallTime() const { return m_fallTime; }
    /// Fall-time decrease per 10 s, in hundredths of a second.
    [[nodiscard]] int getFallTimeDecrease() const { return m_fallTimeDecrease; }
    /// Score change when caught.
    [[nodiscard]] int getScoreChange() const { return m_scoreChange; }

private:
    int m_id = 0;
    int m_type = 0;
    int m_amount = 0;
    int m_countPerGame = 0;
    std::string m_picture;
    int m_fallTime = 0;
    int m_fallTimeDecrease = 0;
    int m_scoreChange = 0;
};
