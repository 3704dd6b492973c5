/*
 * Shows one centred line naming the level band of the player, found by searching the configured
 * bands for the hero's level when the view is set up.
 */
#include "pvp_social/BiWuDengJiQuJianUI.h"

#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "data/SysPlayerLevelGroupInfo.h"
#include "data/UserData.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "managers/SysDataConfig.h"
#include "ui/TextFieldManager.h"
#include "ui/WQLabel.h"

BiWuDengJiQuJianUI* BiWuDengJiQuJianUI::create() { return finishCreate(new BiWuDengJiQuJianUI()); }

std::string BiWuDengJiQuJianUI::captionFor(int level) {
    engine::Array* rows = SysDataConfig::sysplayerlevelgroups();
    // A missing table ends the loop at once and gives the empty caption.
    for (std::size_t i = 0; rows && i < rows->count(); ++i) {
        const auto* row = engine::as<SysPlayerLevelGroupInfo>(rows->objectAt(i));
        // Both ends belong to the band, and the first matching row wins. With a row from 10 to 19,
        // level 19 gives the prefix followed by "10-19", while level 20 moves on to the next row.
        if (row && row->getStart() <= level && level <= row->getEnd())
            return TextManager::getInstance()->getTextByTid("tqd_422") + std::to_string(row->getStart()) + "-" +
                   std::to_string(row->getEnd());
    }
    return "";
}

void BiWuDengJiQuJianUI::wqviewinit() {
    SetRealSize(engine::Size{640, 40});
    // Without a user or hero the level counts as 0, so the caption is empty unless a band includes
    // 0.
    const UserZhuJiaoData* hero = GlobalData::user ? GlobalData::user->getUserZhuJiaoData() : nullptr;
    m_label =
        TextFieldManager::createCommonText(640, 40, captionFor(hero ? hero->getLevel() : 0),
                                           TextFieldManager::DEFAULT_FONT, 24, TextFieldManager::WHITE_TEXT_COLOR);
    m_label->sethAlign(engine::TextHAlignment::Center);
    m_label->setvAlign(engine::TextVAlignment::Center);
    m_label->setxas3(0);
    m_label->setyas3(0);
    addChild(m_label);
}
