/*
 * Stores a duel estimate's four numbers as given, signs included.
 */
#include "data/SysBiWuJieGuo.h"

void SysBiWuJieGuo::setValues(int winCoins, int winExp, int loseCoins, int loseExp) {
    m_winCoins = winCoins;
    m_winExp = winExp;
    m_loseCoins = loseCoins;
    m_loseExp = loseExp;
}
