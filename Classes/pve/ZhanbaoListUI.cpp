/*
 * Fills one column of a fight report with a side's name, level, attack or defence range and hero
 * icons. initControls does the whole job on each call: it empties the column, draws the frame,
 * then adds the labels, the number bar and the icon list. The mode picks the side, and with it the
 * name colour, the hero bonus, the pair of fight values and the kind of bar.
 */
#include "pve/ZhanbaoListUI.h"

#include <string>

#include "core/ArrayFactory.h"
#include "data/UserBaseData.h"
#include "data/UserCardData.h"
#include "data/UserFormationUnit.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "ui/BattleNumberBar.h"
#include "ui/HeroIconMaker.h"
#include "ui/List.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {

constexpr int kIconTouchNone = 999;

/// A fight value, 0 when missing.
int valueAt(engine::Array* values, int index) {
    // The cast keeps the comparison signed. A null or too short array gives 0, so the range then
    // consists of the hero bonus alone.
    return values && static_cast<int>(values->count()) > index ? ArrayFactory::getInt(values, index) : 0;
}

}  // namespace

ZhanbaoListUI* ZhanbaoListUI::create() { return finishCreate(new ZhanbaoListUI()); }

// Adds the parts from back to front: fill, frame, title bar, level icon. Each image is optional,
// and one that can't be created is left out without stopping the rest.
void ZhanbaoListUI::addFrame(WQLayer* column) {
    if (WQScale9Image* fill = WQScale9Image::createScaleImage("inventoryfill", 294, 575)) {
        fill->setxas3(0);
        fill->setyas3(0);
        column->addChild(fill);
    }
    if (WQScale9Image* frame = WQScale9Image::createScaleImage("scale_bg_5", WIDTH, HEIGHT)) {
        frame->setxas3(0);
        frame->setyas3(0);
        column->addChild(frame);
    }
    if (WQImage* title = WQImage::create("formtitle_bar.png")) {
        title->setxas3(-10);
        title->setyas3(-10);
        column->addChild(title);
    }
    if (WQImage* icon = WQImage::create("dengji_icon.png")) {
        icon->setxas3(30);
        icon->setyas3(65);
        column->addChild(icon);
    }
}

// `kind` is 1 for attack and 2 for defence; the caller keeps the returned bar, which the column
// already holds as a child.
BattleNumberBar* ZhanbaoListUI::addNumberBar(WQLayer* column, int kind, int lower, int upper) {
    BattleNumberBar* bar = BattleNumberBar::create();
    bar->setData(kind, 1, lower, upper);
    bar->setFontColor(engine::Color3B{254, 241, 206});
    bar->setFontSize(26);
    bar->setFontFilter(engine::Color3B{43, 19, 9});
    bar->setxas3(35);
    bar->setyas3(100);
    column->addChild(bar);
    return bar;
}

void ZhanbaoListUI::initControls(engine::Array* units, int mode, UserZhuJiaoData* hero, UserCardData* cards,
                                 UserBaseData* base, engine::Array* fightValues) {
    // Makes repeated calls possible: the old children go first, and the label, bar and list
    // members are all set anew below.
    removeAllChildrenWithCleanup(true);
    addFrame(this);
    // Any mode other than 1 is treated as the defending side.
    const bool attack = mode == 1;
    const engine::Color3B nameColour = attack ? engine::Color3B{254, 225, 122} : engine::Color3B{74, 244, 220};
    m_name = TextFieldManager::createCommonText(317, 66, base ? base->getName() : "", TextFieldManager::DEFAULT_FONT,
                                                36, nameColour);
    m_name->sethAlign(engine::TextHAlignment::Center);
    m_name->setvAlign(engine::TextVAlignment::Center);
    m_name->setxas3(-10);
    m_name->setyas3(-10);
    addChild(m_name);
    m_level = TextFieldManager::createCommonText(160, 30, hero ? std::to_string(hero->getLevel()) : "",
                                                 TextFieldManager::DEFAULT_FONT, 24, {255, 255, 255});
    m_level->sethAlign(engine::TextHAlignment::Left);
    m_level->setxas3(120);
    m_level->setyas3(70);
    addChild(m_level);

    const int addition = hero ? (attack ? hero->getAttackBonus() : hero->getDefenceBonus()) : 0;
    // The fight values hold the attack range at 0 and 1 and the defence range at 2 and 3. With
    // {100, 150, 80, 120}, an attack bonus of 20 gives 120 to 170, and a defence bonus of 10 gives
    // 90 to 130.
    m_lower = valueAt(fightValues, attack ? 0 : 2) + addition;
    m_upper = valueAt(fightValues, attack ? 1 : 3) + addition;
    m_numberBar = addNumberBar(this, attack ? 1 : 2, m_lower, m_upper);

    engine::Array* icons = engine::Array::create();
    // A null `units` ends the loop at once and leaves an empty list.
    for (std::size_t i = 0; units && i < units->count(); ++i) {
        auto* unit = engine::as<UserFormationUnit>(units->objectAt(i));
        // Slots without a hero are skipped, so the icons move up and their place in the list is
        // not the slot's position.
        if (!unit || unit->getHeroUserCardId() <= 0) continue;
        if (WQLayer* icon = HeroIconMaker::make(cards, unit, 5, false, 0, 0, kIconTouchNone, 1.0f))
            icons->add(icon);
        else
            engine::log("ZhanbaoListUI: no icon for the hero of slot %d", unit->getPosition());
    }
    m_list = List::create(icons, 280, 400, 0, 0, engine::Size{120, 120}, nullptr, nullptr, false, true);
    m_list->setxas3(17);
    m_list->setyas3(140);
    addChild(m_list);
}
