/*
 * Draws the skill names of the hero in a formation slot as a vertical list on a board. First
 * display and a change of slot both end in build(), which starts from nothing: it resolves the
 * slot's hero card id to the hero's row through the global user's cards, then pairs that row's
 * skills by index with the slot's unlock flags. Without a slot, a user or a hero row it stops
 * after the board and title.
 */
#include "cards/HeroSkillListUIVertical.h"

#include "cards/SkillItems.h"
#include "core/GlobalData.h"
#include "data/SysHeroInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserFormationUnit.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"
#include "ui/WQImage.h"

HeroSkillListUIVertical* HeroSkillListUIVertical::create(UserFormationUnit* slot) {
    auto* list = new HeroSkillListUIVertical();
    list->m_slot.reset(slot);
    return finishCreate(list);
}

void HeroSkillListUIVertical::wqviewinit() { build(); }

void HeroSkillListUIVertical::setUserFormUnitInfo(UserFormationUnit* slot) {
    m_slot.reset(slot);
    build();
}

void HeroSkillListUIVertical::build() {
    removeAllChildrenWithCleanup(true);
    m_background = WQImage::create("skill_bk_v.png");
    if (m_background) {
        m_background->setxas3(0);
        m_background->setyas3(0);
        addChild(m_background);
        SetRealSize(m_background->getContentSize());
    }
    if (WQImage* title = WQImage::create("label_skill.png")) {
        title->setxas3(51);
        title->setyas3(12);
        addChild(title);
    }
    const UserCardData* cards = GlobalData::user ? GlobalData::user->getUserCardData() : nullptr;
    UserCardInfo* hero = m_slot && cards ? cards->get_CardInfoByUserCardId(m_slot->getHeroUserCardId()) : nullptr;
    const auto* row = hero ? engine::as<SysHeroInfo>(hero->getCardInfo()) : nullptr;
    if (!row) return;
    const engine::Array* skills = row->getSkilllist();
    // Runs parallel to the skill list: entry i belongs to skill i, and 1 means unlocked. A missing
    // or shorter list, or another value, leaves the skill unlit.
    const engine::Array* unlocked = m_slot->getSkills();
    for (std::size_t i = 0; skills && i < skills->count(); ++i) {
        const auto* id = engine::as<engine::Integer>(skills->objectAt(i));
        SysSkillInfo* skill = id ? SysDataConfig::getSysSkillInfo(id->getValue()) : nullptr;
        if (!skill) continue;
        const auto* flag =
            unlocked && i < unlocked->count() ? engine::as<engine::Integer>(unlocked->objectAt(i)) : nullptr;
        SkillNameItemUI* item = SkillNameItemUI::create(skill, flag && flag->getValue() == 1);
        item->setxas3(30);
        // Placed by list index, not by rows drawn: index 2 sits at 80 + 40 * 2 = 160 even when
        // index 1 was skipped.
        item->setyas3(kFirstRowY + kRowStep * static_cast<float>(i));
        addChild(item);
    }
}
