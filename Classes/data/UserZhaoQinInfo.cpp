/*
 * Builds the gender requirement line from two localized texts, the second chosen by int 1 at the
 * time of the call.
 */
#include "data/UserZhaoQinInfo.h"

#include "core/TextManager.h"

std::string UserZhaoQinInfo::getYaoQiuXingBie() const {
    const TextManager* texts = TextManager::getInstance();
    std::string text = texts->getTextByTid("tqd_208");
    if (getInt1() == 1)
        text += texts->getTextByTid("tqd_209");
    else if (getInt1() == 0)
        text += texts->getTextByTid("tqd_210");
    return text;
}
