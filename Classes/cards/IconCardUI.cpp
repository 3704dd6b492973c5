/*
 * Shows one formation slot as an icon and turns a tap on it into an event. The frame style decides
 * first whether the slot is locked; otherwise the card is looked up from the unit's id for the
 * card kind, and its absence gives an empty-slot picture. That outcome is kept in the picture
 * name, frame name, empty flag and touch mode, from which the images are then layered and tapped()
 * later chooses its event. Name, stage, number range and unlock hint are added beside the icon in
 * detail mode.
 */
#include "cards/IconCardUI.h"

#include "cards/CardArt.h"
#include "cards/FormationPanel.h"
#include "core/ArrayFactory.h"
#include "core/CStringUtil.h"
#include "core/GlobalData.h"
#include "core/NullObject.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/GameConfigManager.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserFormationUnit.h"
#include "data/UserVipInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "ui/BattleNumberBar.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

std::string text(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

}  // namespace

IconCardUI* IconCardUI::create(UserCardData* cards, UserFormationUnit* unit, int cardKind, bool detail, int numberKind,
                               int frameStyle, int touchMode, float scale) {
    auto* icon = new IconCardUI();
    // Both pointers are retained here and released in the destructor; either may be null.
    engine::assignRetained(icon->m_cards, cards);
    engine::assignRetained(icon->m_unit, unit);
    icon->m_cardKind = cardKind;
    icon->m_detail = detail;
    icon->m_numberKind = numberKind;
    icon->m_frameStyle = frameStyle;
    icon->m_touchMode = touchMode;
    icon->m_scale = scale;
    // Copied once, so the position sent with a tap is the one the unit had at creation; 0 without
    // a unit.
    icon->m_position = unit ? unit->getPosition() : 0;
    return finishCreate(icon);
}

IconCardUI::~IconCardUI() {
    engine::safeRelease(m_cards);
    engine::safeRelease(m_unit);
}

std::string IconCardUI::emptyPicture(int cardKind, int frameStyle) {
    switch (cardKind) {
        case 6:
            return "equip_weapon";
        case 7:
            return "equip_armor";
        case 8:
            return "equip_horse";
        case 9:
            return "equip_book";
        default:
            // Only the hero picture depends on the frame style; equipment pictures ignore it.
            return frameStyle == 4 ? "equip_hero_yellow" : "equip_hero";
    }
}

std::string IconCardUI::lockedPicture(int frameStyle) {
    switch (frameStyle) {
        case 1:
            return "equip_lock";
        case 2:
            return "equip_lock_gray";
        case 3:
            return "equip_lock_yellow";
        default:
            // The empty name doubles as the "not locked" answer that wqviewinit() tests, so a new
            // locked style needs its own case here.
            return "";
    }
}

int IconCardUI::userCardIdOf(const UserFormationUnit* unit, int cardKind) {
    if (!unit) return 0;
    switch (cardKind) {
        case 6:
            return unit->getWeaponUserCardId();
        case 7:
            return unit->getArmourUserCardId();
        case 8:
            return unit->getHorseUserCardId();
        case 9:
            return unit->getManualUserCardId();
        default:
            return unit->getHeroUserCardId();
    }
}

// Picture name, frame name and touch mode are settled first and the images created afterwards, in
// drawing order: back, picture, rarity frame on top.
void IconCardUI::wqviewinit() {
    const std::string locked = lockedPicture(m_frameStyle);
    bool placeholder = true;  // an empty or locked picture, placed at (0, 0)
    if (!locked.empty()) {
        m_pictureName = locked;
    } else {
        const int heroId = m_unit ? m_unit->getHeroUserCardId() : 0;
        const int shownId = userCardIdOf(m_unit, m_cardKind);
        // Equipment counts only in a slot that has a hero: with hero id 0 the lookup is skipped
        // and the slot shows as empty, whatever equipment id it holds.
        UserCardInfo* card = heroId > 0 && m_cards ? m_cards->get_CardInfoByUserCardId(shownId) : nullptr;
        if (!card) {
            // Mode 3 together with the empty flag makes tapped() post DIS_PACKAGEUI. Mode 1 is
            // kept, so such an icon still opens the formation view.
            m_empty = true;
            // A slot with a hero whose shown card is missing: a tap picks the card to put in.
            if (m_touchMode != 1 && heroId > 0) m_touchMode = 3;
            m_pictureName = emptyPicture(m_cardKind, m_frameStyle);
        } else {
            m_empty = false;
            const SysCardInfo* row = card->getCardInfo();
            m_pictureName = row ? row->getIconid() : "";
            m_frameName = row ? card_art::rarityFrame(row->getRarelevel()) : "";
            placeholder = false;
            if (m_detail) buildDetail(card);
        }
        // Touch is set up in this branch alone, so a locked icon gets no tap handler and posts
        // nothing.
        wqEnableTouch(true);
        addTargetWithActionForControlEvents(this, engine::callfuncO(&IconCardUI::tapped));
    }

    // At scale 0.5 the back, the hit area and the rarity frame all become 47.5 wide and high.
    const float side = kSide * m_scale;
    m_background = WQImage::create("hero_icon_bg_back.png");
    if (m_background) {
        card_art::showAt(m_background, 0, 0, side, side);
        m_background->setalpha(0.6f);
        addChild(m_background);
    }
    // The hit area only: a layer's content keeps the design box its children are placed in.
    SetRealSize({side, side});

    m_picture = m_pictureName.empty() ? nullptr : WQImage::create(m_pictureName);
    if (m_picture) {
        // A card's picture sits one point inside the frame, while placeholder pictures start at
        // the corner.
        const float at = placeholder ? 0.0f : 1.0f;
        card_art::scaleAt(m_picture, at, at, m_scale);
        addChild(m_picture);
    }

    // Style 3 is locked too but gets no hint text.
    if (m_detail && (m_frameStyle == 1 || m_frameStyle == 2)) buildLockedHint();

    if (!m_frameName.empty()) {
        m_rarityFrame = WQImage::create(m_frameName);
        if (m_rarityFrame) {
            card_art::showAt(m_rarityFrame, 0, 0, side, side);
            addChild(m_rarityFrame);
        }
    }
}

// Reached only after a card was found, which requires a unit with a hero, so m_unit is not null
// when its ranges are read below.
void IconCardUI::buildDetail(const UserCardInfo* card) {
    if (WQImage* plate = WQImage::create("diban_moji.png")) {
        const engine::Size& size = plate->getContentSize();
        card_art::showAt(plate, 80, -10, size.width * 0.75f, size.height * 0.68f);
        addChild(plate);
    }
    const SysCardInfo* row = card->getCardInfo();
    const std::string name = row ? row->getName() : text("tqd_437");
    // The opening bracket is written here; what follows the stage number comes from the text
    // table.
    m_nameLabel = TextFieldManager::createCommonText(
        250, 30, name + "(" + CStringUtil::getChineseNumber(card->getStage()) + text("tqd_438"),
        TextFieldManager::DEFAULT_FONT, 20, TextFieldManager::WHITE_TEXT_COLOR);
    m_nameLabel->sethAlign(engine::TextHAlignment::Left);
    m_nameLabel->setxas3(120);
    m_nameLabel->setyas3(5);
    addChild(m_nameLabel);

    if (WQImage* parchment = WQImage::create("diban_yangpizhi.png")) {
        parchment->setxas3(105);
        parchment->setyas3(35);
        addChild(parchment);
    }
    m_numberBar = BattleNumberBar::create();
    m_numberBar->setxas3(110);
    m_numberBar->setyas3(40);
    // Kind 1 feeds the attack range and kind 2 the defence range. Another kind still adds the bar,
    // but gives it no data.
    if (m_numberKind == 1)
        m_numberBar->setData(1, 1, m_unit->getAttackLower(), m_unit->getAttackUpper());
    else if (m_numberKind == 2)
        m_numberBar->setData(2, 1, m_unit->getDefenceLower(), m_unit->getDefenceUpper());
    m_numberBar->setFontColor(TextFieldManager::BLACK_TEXT_COLOR);
    addChild(m_numberBar);
}

void IconCardUI::buildLockedHint() {
    std::string hint = text("tqd_439") + text("tqd_440");
    engine::Array* counts = GameConfigManager::getUserFormationGridMaxCount();
    // Entry 1 of the table is itself an array, whose first number goes into the hint.
    const auto* next = counts ? engine::as<engine::Array>(counts->objectAtSigned(1)) : nullptr;
    hint += std::to_string(ArrayFactory::getInt(next, 0)) + text("tqd_441");
    const UserVipInfo* vip = GlobalData::user ? GlobalData::user->getUserVipInfo() : nullptr;
    // Without a user or VIP data the level is -1, and the VIP part of the hint is dropped, as it
    // is for 0.
    if (const int vipLevel = vip ? vip->getNextVipUnlockForm() : -1; vipLevel > 0)
        hint += text("tqd_442") + std::to_string(vipLevel);
    const engine::Color3B colour =
        m_frameStyle == 1 ? TextFieldManager::BLACK_TEXT_COLOR : TextFieldManager::GRAY_TEXT_COLOR;
    m_hintLabel = TextFieldManager::createCommonText(200, 90, hint, TextFieldManager::DEFAULT_FONT, 22, colour);
    m_hintLabel->sethAlign(engine::TextHAlignment::Left);
    m_hintLabel->setxas3(100);
    m_hintLabel->setyas3(0);
    addChild(m_hintLabel);
}

// isSel() tests m_highlight for null, so this pointer is also the record of the selection state.
void IconCardUI::setSel(bool on) { card_art::setSelectedRim(this, m_highlight, on); }

void IconCardUI::tapped(engine::Object* /*sender*/) {
    // A NullObject takes the place of a missing unit or owner, which keeps the number and order of
    // the event's entries the same for receivers that read them by index.
    engine::Object* slot = m_unit ? static_cast<engine::Object*>(m_unit) : NullObject::create();
    engine::Object* owner = m_owner.get() ? static_cast<engine::Object*>(m_owner.get()) : NullObject::create();
    engine::Object* kind = engine::Integer::create(m_cardKind);
    switch (m_touchMode) {
        case 0:
            WQEvent::dispatchEvent(WQEvent::create(DISPATCH_FORMATIONLISTUI, engine::Array::create()));
            break;
        case 1:
            WQEvent::dispatchEvent(
                WQEvent::create(FormationPanel::SHOWFORMATIONVIEW,
                                engine::Array::createWith({engine::Integer::create(m_unit ? m_unit->getFormation() : 0),
                                                           slot, engine::Integer::create(m_position)})));
            break;
        case 2:
            WQEvent::dispatchEvent(WQEvent::create(SHOW_CARD_INFO, engine::Array::createWith({slot})));
            break;
        case 3:
            // The same three entries go out either way: an empty slot asks for the bag to choose a
            // card, a filled one for the details of its card.
            WQEvent::dispatchEvent(WQEvent::create(m_empty ? DIS_PACKAGEUI : SHOW_ITEM_CARD_INFO,
                                                   engine::Array::createWith({kind, slot, owner})));
            break;
        default:
            break;
    }
}
