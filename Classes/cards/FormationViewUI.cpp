/*
 * Shows one slot of the player's own formation in detail and turns taps into requests or other
 * screens. The first display, a refresh and the choice of another slot all go through
 * `initCardInfo`, which records the slot, position and hero id and rebuilds the nodes that depend
 * on them; the strip, power bar and buttons stay. Cards are looked up in the global user data when
 * needed. An equipment tap opens a card detail whose buttons call back here. Unequipping goes to
 * the server, and its reply replaces the formation store and reopens the view.
 */
#include "cards/FormationViewUI.h"

#include "cards/FormHeroList.h"
#include "cards/FormationRoutes.h"
#include "cards/HeroSkillListUIVertical.h"
#include "cards/IconCardUI.h"
#include "cards/ImgCardUI.h"
#include "core/ErrorStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "core/events/CardDetaiEvent.h"
#include "data/ButtonHandlerObj.h"
#include "data/CardDetailBtnType.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserFormationUnit.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "ui/FormPowerBar.h"
#include "ui/WQButton.h"

namespace {

constexpr int kRequestTimeout = 20;
constexpr const char* kUpgradePicture = "btn_upgrade_h_r_0.png";
constexpr const char* kRebirthPicture = "btn_zhuansheng_h_0.png";

// Gives null without a user, without a card store or for an id that is not above 0, so callers can
// pass the hero id of an empty slot straight in.
UserCardInfo* ownedCard(int userCardId) {
    const UserCardData* cards = GlobalData::user ? GlobalData::user->getUserCardData() : nullptr;
    return cards && userCardId > 0 ? cards->get_CardInfoByUserCardId(userCardId) : nullptr;
}

/// At the level limit of its stage: the next step is rebirth, not upgrade.
bool atLevelCap(const UserCardInfo* card) {
    // A null card or a limit of 0 counts as not capped, and the limit is tested first so that a
    // null card is not dereferenced. With a limit of 40, level 39 gives false and level 40 gives
    // true.
    const int limit = card ? SysDataConfig::getCardMaxLevel(card->getStage()) : 0;
    return limit > 0 && card->getLevel() >= limit;
}

engine::Array* slotsOf(int formation) {
    UserFormationData* store = GlobalData::user ? GlobalData::user->getUserFormationData() : nullptr;
    return store ? store->getUserFormationData(formation) : nullptr;
}

UserFormationUnit* slotAt(int formation, int position) {
    UserFormationData* store = GlobalData::user ? GlobalData::user->getUserFormationData() : nullptr;
    return store ? store->getUserFormationByPos(formation, position) : nullptr;
}

engine::Array* eventData(engine::Object* event) {
    auto* shown = engine::as<WQEvent>(event);
    return shown ? shown->getData() : nullptr;
}

engine::Object* elementOf(const engine::Array* data, std::size_t i) {
    return data && i < data->count() ? data->objectAt(i) : nullptr;
}

// 0 also stands for a missing or wrongly typed element, so a caller cannot tell that apart from a
// boxed 0.
int intOf(const engine::Array* data, std::size_t i) {
    const auto* boxed = engine::as<engine::Integer>(elementOf(data, i));
    return boxed ? boxed->getValue() : 0;
}

bool holdsHero(const UserFormationUnit* slot) {
    // An id alone is not enough: the card must also be found among the player's cards, or the view
    // would open on a hero it cannot show.
    return slot && slot->getHeroUserCardId() > 0 && ownedCard(slot->getHeroUserCardId());
}

}  // namespace

FormationViewUI* FormationViewUI::create(int formation, UserFormationUnit* slot, int position) {
    auto* view = new FormationViewUI();
    // Filled in before `finishCreate`, so that `wqviewinit` finds the formation, position and slot
    // to open with.
    view->m_formation = formation;
    view->m_position = position;
    view->m_slot.reset(slot);
    return finishCreate(view);
}

FormationViewUI::~FormationViewUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void FormationViewUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    // The strip, power bar and both buttons are made before the slot is shown: `initCardInfo` sets
    // the strip's selection and the upgrade button's frame without null checks.
    m_heroStrip = FormHeroList::create(m_formation, slotsOf(m_formation), this);
    m_heroStrip->setxas3(4);
    m_heroStrip->setyas3(595);
    addChild(m_heroStrip, 2);
    m_powerBar = FormPowerBar::create(m_formation);
    m_powerBar->setxas3(4);
    m_powerBar->setyas3(555);
    addChild(m_powerBar, 2);

    // Two pictures give two frames, 0 for upgrade and 1 for rebirth. `initCardInfo` picks the
    // frame by number, so their order matters.
    m_upgradeButton = WQButton::create(std::vector<std::string>{kUpgradePicture, kRebirthPicture});
    m_upgradeButton->setName(CardDetailBtnType::SHENGJI);
    m_upgradeButton->setxas3(150);
    m_upgradeButton->setyas3(715);
    m_changeButton = WQButton::create("btn_change_h_g_0.png");
    m_changeButton->setName(CardDetailBtnType::GENGHUANSHANGZHENG);
    m_changeButton->setxas3(340);
    m_changeButton->setyas3(715);
    for (WQButton* button : {m_upgradeButton, m_changeButton}) {
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&FormationViewUI::onButton),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button, 2);
    }

    UserFormationUnit* slot = m_slot.get();
    // A slot handed in wins, and the position counts only without one. The -1 that the formation
    // screen passes for an absent position skips this lookup and leads to the fallback below.
    if (!slot && m_position >= 1) slot = slotAt(m_formation, m_position);
    if (holdsHero(slot)) {
        initCardInfo(slot);
    } else {
        // Without a hero to show, the view falls back to position 1 of the same formation. That
        // slot may itself be null, which `initCardInfo` accepts.
        m_position = 1;
        initCardInfo(slotAt(m_formation, 1));
        m_heroStrip->setSelIndex(0);
    }
    showBackBar(m_formation == 1 ? "title_gongjizhenxing" : "title_fangyuzhenxing");
    FormationRoutes::hideCardScreens();
}

void FormationViewUI::onEnter() {
    FullScreenUI::onEnter();
    // Added on entering to match the removal in `onExit`. The handlers test `showing()` as well,
    // since a view can be on stage and yet invisible.
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, engine::callfuncO(&FormationViewUI::onShowCardInfo), IconCardUI::SHOW_CARD_INFO);
    centre->addObserver(this, engine::callfuncO(&FormationViewUI::onShowItemCardInfo), IconCardUI::SHOW_ITEM_CARD_INFO);
    centre->addObserver(this, engine::callfuncO(&FormationViewUI::onBigCardClicked), CARD_DETAIL_IMAGE_CLICKED);
}

void FormationViewUI::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    FullScreenUI::onExit();
}

IconCardUI* FormationViewUI::getEquipmentIcon(int index) const {
    return index >= 0 && index < static_cast<int>(m_equipment.size()) ? m_equipment[static_cast<std::size_t>(index)]
                                                                      : nullptr;
}

void FormationViewUI::refresh() {
    // Without a strip `wqviewinit` has not got that far, and there are no nodes to update.
    if (!m_heroStrip) return;
    m_powerBar->refresh(m_formation);
    // Looked up again by position instead of taken from `m_slot`: once the formation store has
    // been replaced, as `onUnequipReply` does, the retained slot belongs to the old one.
    UserFormationUnit* slot = slotAt(m_formation, m_position);
    if (!slot || slot->getHeroUserCardId() <= 0) {
        m_position = 1;
        slot = slotAt(m_formation, 1);
    }
    // The strip takes the new list first, because `initCardInfo` ends by setting the selection in
    // it.
    m_heroStrip->refresh(m_formation, slotsOf(m_formation));
    initCardInfo(slot);
    FormationRoutes::hideCardScreens();
}

void FormationViewUI::clearSlotView() {
    if (m_bigCard) m_bigCard->removeFromParentAndCleanup(true);
    m_bigCard = nullptr;
    if (m_skillList) m_skillList->removeFromParentAndCleanup(true);
    m_skillList = nullptr;
    // Taken by reference, so that clearing reaches `m_equipment` itself. A pointer left behind
    // could dangle once its node has gone from the parent.
    for (IconCardUI*& icon : m_equipment) {
        if (icon) icon->removeFromParentAndCleanup(true);
        icon = nullptr;
    }
}

void FormationViewUI::initCardInfo(UserFormationUnit* slot) {
    engine::RetainGuard keep(this);
    m_slot.reset(slot);
    clearSlotView();
    // Cleared first, so that a slot without an owned hero leaves 0 here and `onButton` opens no
    // enhancement.
    m_heroCardId = 0;
    // A null slot leaves `m_position` as it was. The callers that can pass null, `wqviewinit` and
    // `refresh`, have set it to 1 by then.
    if (slot) m_position = slot->getPosition();

    UserCardInfo* hero = slot ? ownedCard(slot->getHeroUserCardId()) : nullptr;
    if (hero) m_heroCardId = hero->getUserCardId();
    // The button carries one action, renamed with the picture.
    m_upgradeIsRebirth = atLevelCap(hero);
    m_upgradeButton->setCurrentFrame(m_upgradeIsRebirth ? 1 : 0);
    m_upgradeButton->setName(m_upgradeIsRebirth ? CardDetailBtnType::ZHUANSHENG : CardDetailBtnType::SHENGJI);
    m_upgradeButton->setEnable(hero != nullptr);

    m_bigCard = ImgCardUI::create(slot, true);
    m_bigCard->setxas3(185);
    m_bigCard->setyas3(95);
    addChild(m_bigCard, 0);
    m_bigCard->setLeft();

    m_skillList = HeroSkillListUIVertical::create(slot);
    m_skillList->setxas3(0);
    m_skillList->setyas3(95);
    m_skillList->addTargetWithActionForControlEvents(this, engine::callfuncO(&FormationViewUI::onSkillListTapped));
    addChild(m_skillList, 1);

    UserCardData* cards = GlobalData::user ? GlobalData::user->getUserCardData() : nullptr;
    // A null slot cannot name its formation, so the view's own is used.
    const int numberKind = slot ? slot->getFormation() : m_formation;
    for (std::size_t i = 0; i < m_equipment.size(); ++i) {
        IconCardUI* icon = IconCardUI::create(cards, slot, static_cast<int>(6 + i), false, numberKind, 0, 3, 1);
        // `onShowItemCardInfo` compares the owner in the event with this view, which is how it
        // tells its own icons from those of others. The kinds run from 6 to 9, the same range that
        // `onUnequip` accepts.
        icon->setOwner(this);
        icon->setName("equipment_" + std::to_string(6 + i));
        icon->setxas3(kEquipmentX);
        icon->setyas3(kEquipmentY[i]);
        addChild(icon, 1);
        m_equipment[i] = icon;
    }
    // Positions count from 1 and the strip from 0: position 3 selects index 2.
    m_heroStrip->setSelIndex(m_position - 1);
}

bool FormationViewUI::showing() const { return isRunning() && isVisible(); }

// Compares pointers against the current store. A slot with the same contents from another player's
// view, or one left over from a replaced store, is therefore not taken for this view's. A view
// that is not showing owns nothing.
bool FormationViewUI::ownsSlot(const engine::Object* slot) const {
    if (!slot || !showing()) return false;
    const engine::Array* slots = slotsOf(m_formation);
    for (std::size_t i = 0; slots && i < slots->count(); ++i)
        if (slots->objectAt(i) == slot) return true;
    return false;
}

void FormationViewUI::onShowCardInfo(engine::Object* event) {
    engine::RetainGuard keep(this);
    auto* slot = engine::as<UserFormationUnit>(elementOf(eventData(event), 0));
    // The slot already on display is skipped, which spares a rebuild of its nodes.
    if (slot && slot != m_slot.get() && ownsSlot(slot)) initCardInfo(slot);
    if (event) event->release();
}

void FormationViewUI::onShowItemCardInfo(engine::Object* event) {
    engine::RetainGuard keep(this);
    engine::Array* data = eventData(event);
    // The event carries the kind, the slot and the owner, in that order.
    const int kind = intOf(data, 0);
    auto* slot = engine::as<UserFormationUnit>(elementOf(data, 1));
    // Only this view's own icons: another view's equipment is that view's business.
    if (elementOf(data, 2) == this && ownsSlot(slot)) {
        // A place with no owned card of this kind opens no detail; the event is still released at
        // the end.
        UserCardInfo* card = ownedCard(IconCardUI::userCardIdOf(slot, kind));
        if (card) {
            // Laid out as [kind, card id]: `onUnequip` reads both, `onEnhanceItem` only element 1.
            engine::Array* idArgs = engine::Array::createWith(
                {engine::Integer::create(kind), engine::Integer::create(card->getUserCardId())});
            engine::Array* buttons = engine::Array::create();
            buttons->add(ButtonHandlerObj::create(CardDetailBtnType::XIEXIA, this,
                                                  engine::callfuncO(&FormationViewUI::onUnequip), idArgs));
            // Gets a copy of the arguments, so that an element added to one button's array does
            // not turn up in the other's. The level at this moment picks the button, and
            // `onEnhanceItem` checks it again when tapped.
            buttons->add(ButtonHandlerObj::create(
                atLevelCap(card) ? CardDetailBtnType::ZHUANSHENG : CardDetailBtnType::SHENGJI, this,
                engine::callfuncO(&FormationViewUI::onEnhanceItem), engine::Array::createCopy(idArgs)));
            // This handler gets [kind, slot] instead of a card id, since `onChangeItem` passes on
            // the place to fill and not the card that is in it.
            buttons->add(ButtonHandlerObj::create(CardDetailBtnType::GENGHUAN, this,
                                                  engine::callfuncO(&FormationViewUI::onChangeItem),
                                                  engine::Array::createWith({engine::Integer::create(kind), slot})));
            FormationRoutes::showCardDetail(card, buttons, "", this, true);
        }
    }
    if (event) event->release();
}

void FormationViewUI::onBigCardClicked(engine::Object* event) {
    engine::RetainGuard keep(this);
    // Another big card's tap (the detail screen's, another player's view) is not this view's.
    if (m_bigCard && showing() && elementOf(eventData(event), 0) == m_bigCard->getCard()) bigCardTapped();
    if (event) event->release();
}

void FormationViewUI::onSkillListTapped(engine::Object* /*sender*/) { bigCardTapped(); }

void FormationViewUI::bigCardTapped() {
    // An empty slot, or a hero no longer among the player's cards, has no detail to open, so the
    // tap ends here.
    UserCardInfo* hero = m_slot ? ownedCard(m_slot->getHeroUserCardId()) : nullptr;
    if (!hero) return;
    // Only button names travel with this event, unlike the equipment detail, which is given
    // handler objects. A hero at the level cap gets the rebirth name in second place.
    engine::Array* names = engine::Array::createWith(
        {engine::String::create(CardDetailBtnType::GENGHUANSHANGZHENG),
         engine::String::create(atLevelCap(hero) ? CardDetailBtnType::ZHUANSHENG : CardDetailBtnType::SHENGJI)});
    WQEvent::dispatchEvent(
        WQEvent::create(CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI,
                        engine::Array::createWith({engine::String::create(""), m_slot.get(), names, m_slot.get(),
                                                   static_cast<engine::Object*>(this)})));
}

void FormationViewUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    if (sender == m_changeButton) {
        if (!m_slot) return;
        // The same event as in `onChangeItem`, with 5 where that one puts the kind from its
        // arguments.
        WQEvent::dispatchEvent(WQEvent::create(
            IconCardUI::DIS_PACKAGEUI, engine::Array::createWith({engine::Integer::create(5), m_slot.get(), this})));
        return;
    }
    // A sender other than the change button is taken for the upgrade button. The id and the choice
    // are those stored by `initCardInfo`, so the action agrees with the picture on the button.
    if (m_heroCardId > 0) FormationRoutes::showEnhancement(m_upgradeIsRebirth, m_heroCardId, this);
}

void FormationViewUI::onEnhanceItem(engine::Object* argument) {
    const int userCardId = intOf(engine::as<engine::Array>(argument), 1);
    // Looked up at the tap and not when the detail opened: a card that has gone since then does
    // nothing, and one that has reached its cap meanwhile goes to rebirth.
    UserCardInfo* card = ownedCard(userCardId);
    if (card) FormationRoutes::showEnhancement(atLevelCap(card), userCardId, this);
}

void FormationViewUI::onChangeItem(engine::Object* argument) {
    auto* args = engine::as<engine::Array>(argument);
    auto* slot = engine::as<UserFormationUnit>(elementOf(args, 1));
    if (!slot) return;
    WQEvent::dispatchEvent(WQEvent::create(
        IconCardUI::DIS_PACKAGEUI, engine::Array::createWith({engine::Integer::create(intOf(args, 0)), slot, this})));
}

void FormationViewUI::onUnequip(engine::Object* argument) {
    auto* args = engine::as<engine::Array>(argument);
    const int kind = intOf(args, 0);
    const int userCardId = intOf(args, 1);
    // Since `intOf` yields 0 for what is absent, this range test also rejects an argument that is
    // null, too short or of the wrong type.
    if (kind < 6 || kind > 9 || userCardId <= 0) {
        engine::log("FormationViewUI: no piece of equipment to unequip (kind %d, card %d)", kind, userCardId);
        return;
    }
    // Built here: the detail's argument carries its return layer too, which is no value.
    engine::Array* params =
        engine::Array::createWith({engine::Integer::create(kind), engine::Integer::create(userCardId),
                                   engine::Integer::create(m_formation), engine::Integer::create(m_position)});
    CNetWorkManager* network = Global::getNetworkManager();
    if (!network) {
        engine::log("FormationViewUI: no network to unequip card %d", userCardId);
        return;
    }
    // The parameters go by order: kind, card id, formation, position. Taking off kind 7, card
    // 1234, at position 3 of formation 1 sends [7, 1234, 1, 3].
    network->getDataManager()->sendCmd(FormationOperateReq::XIEXIA_ITEM, params, this,
                                       engine::callfuncO(&FormationViewUI::onUnequipReply), kRequestTimeout);
}

void FormationViewUI::onUnequipReply(engine::Object* reply) {
    engine::RetainGuard keep(this);
    const ReplyReader answer(reply, FormationOperateReq::XIEXIA_ITEM);
    // A refused request shows the error text for its code and leaves formations and screens as
    // they are.
    if (!answer.succeeded()) {
        RootServices::floatingMsg(ErrorStringUtil::getErrorString(answer.code()));
        return;
    }
    engine::Array* list = answer.arrayAt(1);
    // All that is needed is checked before the first change, so an incomplete reply leaves nothing
    // half done. Element 1 holds the formations, 3 the card id, 4 the formation and 5 the
    // position.
    if (!list || !answer.hasInt(3) || !answer.hasInt(4) || !answer.hasInt(5) || !GlobalData::user) {
        engine::log("FormationViewUI: an unequip reply without its formations, card or place; nothing changed");
        RootServices::floatingMsg(TextManager::getInstance()->getTextByTid("tqd_134"));
        return;
    }
    const int formation = answer.intAt(4);
    const int position = answer.intAt(5);
    // The reply fills a new store that replaces the old one whole. `m_slot` still points into the
    // former store afterwards, so the slot to show is fetched from the new one below.
    UserFormationData* store = UserFormationData::create();
    store->loadAllFromServerData(list, 0);
    GlobalData::user->setUserFormationData(store);
    // Only the mark of the formation named in the reply is cleared; the card's mark for the other
    // one stays. A card that is not found is skipped, and the view reopens all the same.
    if (UserCardInfo* card = ownedCard(answer.intAt(3))) {
        if (formation == 1)
            card->setInAttackFormation(0);
        else
            card->setInDefenceFormation(0);
    }
    // Closing the screens may drop this view, and the guard above keeps it until the method ends.
    // The new view opens from the reply's formation and position, not from this view's fields.
    FormationRoutes::cleanAllUI();
    FormationRoutes::showFormationView(formation, store->getUserFormationByPos(formation, position), position, nullptr);
}
