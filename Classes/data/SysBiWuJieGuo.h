#pragma once

#include "data/BasicInfo.h"

/// The outcome estimate of a duel or a snatch, made by the preview and sent with its attack
/// event; it has no loader.
class SysBiWuJieGuo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysBiWuJieGuo)

    /// Coins won on victory.
    [[nodiscard]] int getWinCoins() const { return m_winCoins; }
    /// Experience won on victory.
    [[nodiscard]] int getWinExp() const { return m_winExp; }
    /// Coins lost on defeat, as a negative number.
    [[nodiscard]] int getLoseCoins() const { return m_loseCoins; }
    /// Experience won on defeat.
    [[nodiscard]] int getLoseExp() const { return m_loseExp; }
    /// Sets the four values in their order.
    void setValues(int winCoins, int winExp, int loseCoins, int loseExp);

private:
    int m_winCoins = 0;
    int m_winExp = 0;
    int m_loseCoins = 0;
    int m_loseExp = 0;
};
