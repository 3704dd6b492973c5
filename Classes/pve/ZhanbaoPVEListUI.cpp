/*
 * Fills the enemy column of a PvE report in one pass over the unit list. That pass makes the list
 * rows and remembers the first valid unit, which then supplies the name and the range bar. The row
 * maker is shared by the whole class and is read while the rows are made, so it has to be set
 * before `initControls` runs. A repeated call drops all children first and builds new ones.
 */
#include "pve/ZhanbaoPVEListUI.h"

#include "data/BattleUnitInfo.h"
#include "data/SysCardInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"
#include "pve/ZhanbaoListUI.h"
#include "ui/BattleNumberBar.h"
#include "ui/List.h"
#include "ui/TextFieldManager.h"
#include "ui/WQLabel.h"

namespace {
ZhanbaoPVEListUI::RowMaker s_rowMaker = nullptr;
}  // namespace

void ZhanbaoPVEListUI::setRowMaker(RowMaker maker) { s_rowMaker = maker; }

ZhanbaoPVEListUI* ZhanbaoPVEListUI::create() { return finishCreate(new ZhanbaoPVEListUI()); }

void ZhanbaoPVEListUI::initControls(engine::Array* npcs) {
    removeAllChildrenWithCleanup(true);
    ZhanbaoListUI::addFrame(this);
    engine::Array* rows = engine::Array::create();
    // Stays null for a null or empty list or one without a `BattleUnitInfo`; the name is then
    // empty and the bar shows 0 to 0.
    const BattleUnitInfo* first = nullptr;
    for (std::size_t i = 0; npcs && i < npcs->count(); ++i) {
        auto* unit = engine::as<BattleUnitInfo>(npcs->objectAt(i));
        if (!unit) continue;
        if (!first) first = unit;
        WQLayer* row = s_rowMaker ? s_rowMaker(engine::Integer::create(unit->getCardId())) : nullptr;
        if (row)
            rows->add(row);
        else
            engine::log("ZhanbaoPVEListUI: no row for enemy card %d", unit->getCardId());
    }
    std::string name;
    if (first) {
        if (const SysCardInfo* card = SysDataConfig::getSysCardInfo(first->getCardId()))
            name = card->getName();
        else
            engine::log("ZhanbaoPVEListUI: no card row %d for the enemies' name", first->getCardId());
    }
    m_name = TextFieldManager::createCommonText(317, 66, name, TextFieldManager::DEFAULT_FONT, 36, {74, 244, 220});
    m_name->sethAlign(engine::TextHAlignment::Center);
    m_name->setvAlign(engine::TextVAlignment::Center);
    m_name->setxas3(-10);
    m_name->setyas3(-10);
    addChild(m_name);
    m_level = TextFieldManager::createCommonText(160, 30, "?", TextFieldManager::DEFAULT_FONT, 24, {255, 255, 255});
    m_level->sethAlign(engine::TextHAlignment::Left);
    m_level->setxas3(120);
    m_level->setyas3(70);
    addChild(m_level);
    // Built after the loop because it takes the finished rows; with no row maker it gets an empty
    // array and the column still has its list.
    m_list = List::create(rows, 270, 385, 0, 0, engine::Size{270, 100}, nullptr, nullptr, false, true);
    m_list->setxas3(20);
    m_list->setyas3(140);
    addChild(m_list);
    m_numberBar =
        ZhanbaoListUI::addNumberBar(this, 2, first ? first->getAttackLower() : 0, first ? first->getAttackUpper() : 0);
}
