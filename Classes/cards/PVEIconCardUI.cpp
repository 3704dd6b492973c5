/*
 * Shows one card row in two stages: it loads two icon sheets one after the other, then builds the
 * icon, name and defence range from the configuration card. wqviewinit starts the chain,
 * heroSheetLoaded continues it and build ends it, so the child views stay null until both loads
 * have reported back.
 */
#include "cards/PVEIconCardUI.h"

#include "cards/CardArt.h"
#include "core/TextManager.h"
#include "data/SysCardInfo.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"
#include "ui/BattleNumberBar.h"
#include "ui/ImageSlot.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

PVEIconCardUI* PVEIconCardUI::create(engine::Object* cardId) {
    auto* row = new PVEIconCardUI();
    engine::assignRetained(row->m_cardId, cardId);
    return finishCreate(row);
}

PVEIconCardUI::~PVEIconCardUI() { engine::safeRelease(m_cardId); }

void PVEIconCardUI::wqviewinit() {
    // An id that is not a boxed integer stops here, before any load, so the getters keep returning
    // null.
    if (!engine::as<engine::Integer>(m_cardId)) return;
    ResLoader::create()->load("heroicon", this, engine::callfuncO(&PVEIconCardUI::heroSheetLoaded));
}

void PVEIconCardUI::heroSheetLoaded(engine::Object* /*path*/) {
    ResLoader::create()->load("othericon", this, engine::callfuncO(&PVEIconCardUI::build));
}

void PVEIconCardUI::build(engine::Object* /*path*/) {
    // m_icon doubles as the "already built" mark: a second load callback must not add the children
    // twice.
    if (m_icon) return;
    const auto* id = engine::as<engine::Integer>(m_cardId);
    // An id without a configuration row still builds: the name falls back to a fixed text and the
    // range to 0 and 0.
    const SysCardInfo* row = id ? SysDataConfig::getSysCardInfo(id->getValue()) : nullptr;
    m_icon = ImageSlot::create(row ? row->getIconid() : "", 0);
    addChild(m_icon);
    // The layer takes the icon's size alone; the plate, name and bar to its right do not widen it.
    SetRealSize(m_icon->getRealSize());

    if (WQImage* plate = WQImage::create("diban_moji.png")) {
        card_art::showAt(plate, 105, 0, 165, 40);
        addChild(plate);
    }
    m_nameLabel = TextFieldManager::createCommonText(
        150, 30, row ? row->getName() : TextManager::getInstance()->getTextByTid("tqd_437"),
        TextFieldManager::DEFAULT_FONT, 20, TextFieldManager::WHITE_TEXT_COLOR);
    m_nameLabel->sethAlign(engine::TextHAlignment::Left);
    m_nameLabel->setxas3(120);
    m_nameLabel->setyas3(5);
    addChild(m_nameLabel);
    // The range bar draws its own defence icon: a second one under it would show doubled.
    if (WQImage* parchment = WQImage::create("diban_yangpizhi.png")) {
        parchment->setxas3(105);
        parchment->setyas3(35);
        addChild(parchment);
    }
    m_numberBar = BattleNumberBar::create();
    m_numberBar->setData(2, 1, row ? row->getLowerDefBase() : 0, row ? row->getUpperDefBase() : 0);
    m_numberBar->setFontColor(TextFieldManager::BLACK_TEXT_COLOR);
    m_numberBar->setxas3(110);
    m_numberBar->setyas3(40);
    addChild(m_numberBar);
}
