/*
 * Shows a hero's skills as a column of rows inside a list, over a background picture. wqviewinit
 * looks up each skill id, pairs it with the unlock entry at the same index, and adds up the row
 * heights, which then decide how the list is set up and placed.
 */
#include "cards/SkillUI.h"

#include "cards/SkillItems.h"
#include "core/ArrayFactory.h"
#include "data/SysHeroInfo.h"
#include "data/SysSkillInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"
#include "ui/List.h"
#include "ui/WQImage.h"

namespace {

constexpr float kRowGap = 8;
constexpr float kLowStack = 166;

}  // namespace

SkillUI* SkillUI::create(SysHeroInfo* hero, engine::Array* unlocks) {
    auto* panel = new SkillUI();
    engine::assignRetained(panel->m_hero, hero);
    engine::assignRetained(panel->m_unlocks, unlocks);
    return finishCreate(panel);
}

SkillUI::~SkillUI() {
    engine::safeRelease(m_hero);
    engine::safeRelease(m_unlocks);
    engine::safeRelease(m_rows);
}

void SkillUI::wqviewinit() {
    if (WQImage* background = WQImage::create("diban_jineng.png")) {
        background->setxas3(0);
        background->setyas3(0);
        addChild(background);
        m_realHeight = static_cast<int>(background->getheight());
        SetRealSize(background->getContentSize());
    }
    m_rows = engine::Array::create();
    // The panel keeps its own reference to the rows; the destructor releases it.
    m_rows->retain();
    WQLayer* stack = WQLayer::create();
    float height = 0;
    const engine::Array* skills = m_hero ? m_hero->getSkilllist() : nullptr;
    const std::size_t count = skills ? skills->count() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto* id = engine::as<engine::Integer>(skills->objectAt(i));
        SysSkillInfo* skill = id ? SysDataConfig::getSysSkillInfo(id->getValue()) : nullptr;
        // An unknown skill takes no row and no height.
        if (!skill) continue;
        // Uses the index in the hero's skill list, not the row number, so a skipped skill does not
        // shift later flags. A missing or short unlock array, or a value other than 1, means
        // locked.
        const bool unlocked =
            m_unlocks && i < m_unlocks->count() && ArrayFactory::getInt(m_unlocks, static_cast<int>(i)) == 1;
        SkillDescItemUI* row = SkillDescItemUI::create(skill, unlocked);
        row->setxas3(0);
        row->setyas3(height);
        stack->addChild(row);
        m_rows->add(row);
        // The gap is added after the last row too: rows of 53 and 27 start at 0 and 61 and give a
        // total of 96.
        height += static_cast<float>(row->getRealHeigth()) + kRowGap;
    }
    // A total of 96 is under 166, so that list sits at 10 instead of 20.
    const bool low = height < kLowStack;
    m_list = List::create(stack, 515, 155, 0, 0, {510, height}, nullptr, nullptr, false, !low);
    m_list->setxas3(75);
    m_list->setyas3(low ? 10 : 20);
    addChild(m_list);
}
