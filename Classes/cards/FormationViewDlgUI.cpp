/*
 * Asks the server for another player's formation and lays out the reply as a big card, four
 * equipment icons, a hero strip and a duel button. `initData` stores the ids and sends the
 * request, `onFormationData` turns the reply into slots and a private card store, and `build`
 * makes the nodes once from those two. From then on `showSlot` switches between slots, called
 * first by `build` and later by the card notification. The nodes are plain pointers held by the
 * parent, while the view itself retains the slots and cards.
 */
#include "cards/FormationViewDlgUI.h"

#include "cards/FormationRoutes.h"
#include "cards/IconCardUI.h"
#include "cards/ImgCardUI.h"
#include "cards/OtherFormHeroList.h"
#include "core/Global.h"
#include "core/WQEvent.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserFormationUnit.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "ui/MainDialog.h"
#include "ui/MaskImage.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

namespace {

constexpr int kRequestTimeout = 20;
constexpr float kEquipmentX = 475;
// One height per equipment icon. `showSlot` pairs entry i with kind 6 + i, so this array must be
// as long as `m_equipment`.
constexpr std::array<float, 4> kEquipmentY{95, 210, 325, 440};

}  // namespace

FormationViewDlgUI* FormationViewDlgUI::create() { return finishCreate(new FormationViewDlgUI()); }

FormationViewDlgUI::~FormationViewDlgUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void FormationViewDlgUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    // Both backgrounds are optional: if a picture yields no node, the view goes on without it.
    if (MaskImage* dim = MaskImage::create("cardmask.png", 640, 960, 0.6f, false)) {
        dim->setxas3(0);
        dim->setyas3(0);
        addChild(dim);
    }
    // The page of the card screens over the dim, as the card detail has: the screen below
    // would show through the cards.
    if (WQImage* page = WQImage::create(WQImage::COMMON_BG)) {
        page->setxas3(0);
        page->setyas3(0);
        addChild(page);
    }
    // The way out is there before any reply.
    showBackBar("label_xinxi");
}

void FormationViewDlgUI::onEnter() {
    FullScreenUI::onEnter();
    // Observing only between enter and exit keeps a view that is off stage from reacting to card
    // taps. `onExit` removes all observers of this view, so one added in `wqviewinit` would not
    // come back on a second enter.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&FormationViewDlgUI::onShowCardInfo),
                                                           IconCardUI::SHOW_CARD_INFO);
}

void FormationViewDlgUI::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    FullScreenUI::onExit();
}

IconCardUI* FormationViewDlgUI::getEquipmentIcon(int index) const {
    return index >= 0 && index < static_cast<int>(m_equipment.size()) ? m_equipment[static_cast<std::size_t>(index)]
                                                                      : nullptr;
}

void FormationViewDlgUI::initData(int userId, int formation) {
    m_userId = userId;
    m_formation = formation;
    // The ids are stored even for player 0, but no request goes out and the view keeps just its
    // backgrounds and back bar.
    if (userId == 0) return;
    engine::Array* params =
        engine::Array::createWith({engine::Integer::create(userId), engine::Integer::create(formation)});
    CNetWorkManager* network = Global::getNetworkManager();
    if (!network) {
        engine::log("FormationViewDlgUI: no network to ask for player %d's formation", userId);
        return;
    }
    // Until the reply arrives `m_slots` and `m_bigCard` are null, which `onShowCardInfo` and
    // `showSlot` check.
    network->getDataManager()->sendCmd(FormationOperateReq::GETPLAYFORMATIONDATA, params, this,
                                       engine::callfuncO(&FormationViewDlgUI::onFormationData), kRequestTimeout);
}

void FormationViewDlgUI::onFormationData(engine::Object* reply) {
    engine::RetainGuard keep(this);
    const ReplyReader answer(reply, FormationOperateReq::GETPLAYFORMATIONDATA);
    engine::Array* packets = answer.succeeded() ? answer.arrayAt(2) : nullptr;
    // An existing big card means an earlier reply has been built. A second one is dropped, because
    // `build` would lay another set of nodes over the first.
    if (!packets || m_bigCard) {
        engine::log("FormationViewDlgUI: no formation of player %d to show (code %d)", m_userId, answer.code());
        return;
    }
    auto* cards = UserCardData::create();
    engine::Array* slots = engine::Array::create();
    // Stops at the slot limit or at the first element that is not an array, and keeps the slots
    // read so far. With 23 good packets, 20 become slots and the log line below is written.
    for (std::size_t i = 0; i < packets->count() && slots->count() < kMaxSlots; ++i) {
        engine::Object* packet = packets->objectAt(i);
        if (!engine::as<engine::Array>(packet)) break;
        UserFormationUnit* slot = UserFormationUnit::create();
        slot->loadFromDetailPacket(packet);
        slots->add(slot);
        // A slot may lack some of these five cards; those present go into the one store from which
        // `showSlot` looks up the hero.
        for (UserCardInfo* card : {slot->getHeroCard(), slot->getWeaponCard(), slot->getArmourCard(),
                                   slot->getHorseCard(), slot->getManualCard()})
            if (card) cards->putNewCard(card);
    }
    if (packets->count() > kMaxSlots) engine::log("FormationViewDlgUI: only the first %zu slots are shown", kMaxSlots);
    // Both must be in place before `build`, which uses `m_slots` at once and `m_cards` through
    // `showSlot`.
    m_cards.reset(cards);
    m_slots.reset(slots);
    build();
}

void FormationViewDlgUI::build() {
    // An empty formation still gets a big card without a slot, the strip and the duel button. The
    // equipment icons are made by `showSlot`, so they are absent then.
    engine::Object* first = m_slots->count() > 0 ? m_slots->objectAt(0) : nullptr;
    m_bigCard = ImgCardUI::create(first, false);
    m_bigCard->setxas3(30);
    m_bigCard->setyas3(95);
    addChild(m_bigCard);
    if (first) showSlot(first);
    m_heroStrip = OtherFormHeroList::create(m_formation, m_slots.get(), m_cards.get(), this);
    m_heroStrip->setxas3(4.5f);
    m_heroStrip->setyas3(560);
    addChild(m_heroStrip, 1);
    m_duelButton = WQButton::create("btn_qiecuo_0.png");
    m_duelButton->setName("qiecuo");
    m_duelButton->setxas3(250);
    m_duelButton->setyas3(700);
    m_duelButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&FormationViewDlgUI::onDuel),
                                                      engine::ControlEvent::kTouchUpInside);
    addChild(m_duelButton, 1);
}

void FormationViewDlgUI::showSlot(engine::Object* shown) {
    auto* slot = engine::as<UserFormationUnit>(shown);
    if (!slot || !m_bigCard) return;
    m_bigCard->showCardInfo(slot, 0, false);
    UserCardInfo* hero =
        slot->getHeroUserCardId() > 0 ? m_cards->get_CardInfoByUserCardId(slot->getHeroUserCardId()) : nullptr;
    // 0 stands for a slot without a hero, or for a hero whose card did not come with the reply.
    m_heroCardId = hero ? hero->getUserCardId() : 0;
    for (std::size_t i = 0; i < m_equipment.size(); ++i) {
        // Icons are replaced, not updated, so the previous one has to leave the parent or it would
        // stay beneath the new one. Index 0 becomes kind 6 at height 95, index 3 becomes kind 9 at
        // height 440.
        if (m_equipment[i]) m_equipment[i]->removeFromParentAndCleanup(true);
        IconCardUI* icon = IconCardUI::create(m_cards.get(), slot, static_cast<int>(6 + i), false, slot->getFormation(),
                                              0, IconCardUI::kNoAction, 1);
        // Another player's empty slot is nothing to fill: the icon takes no taps at all.
        icon->wqEnableTouch(false);
        icon->setxas3(kEquipmentX);
        icon->setyas3(kEquipmentY[i]);
        addChild(icon, 1);
        m_equipment[i] = icon;
    }
}

void FormationViewDlgUI::onShowCardInfo(engine::Object* event) {
    engine::RetainGuard keep(this);
    auto* shown = engine::as<WQEvent>(event);
    engine::Array* data = shown ? shown->getData() : nullptr;
    engine::Object* slot = data && data->count() > 0 ? data->objectAt(0) : nullptr;
    // Only its own slots, and only while it shows: the player's own view hears the same notice.
    if (slot && m_slots && isRunning() && isVisible() && m_slots->contains(slot)) showSlot(slot);
    // Reached on every path, so an event that was ignored above is released too.
    if (event) event->release();
}

void FormationViewDlgUI::onDuel(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    FormationRoutes::showBiWu(m_userId, this);
}

void FormationViewDlgUI::onBackBarClicked(engine::Object* object) {
    // The hub may let go of the view in `hideFormationViewDlgUI`; the guard keeps it alive until
    // this method returns.
    engine::RetainGuard keep(this);
    FullScreenUI::onBackBarClicked(object);
    if (MainDialog* hub = MainDialog::current()) hub->hideFormationViewDlgUI(this);
}
