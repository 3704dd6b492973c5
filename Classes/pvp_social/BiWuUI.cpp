/*
 * Runs the duel screen: builds its widgets, then reacts to events posted by the tabs, rows, search
 * box and list. A chosen opponent goes into setOpponent and then openPreview, whether it came from
 * a tapped row or from a rank request made for the player id the screen was opened with. Once a
 * duel is settled, onSettled shows a card reward or a result popup, whose buttons lead to the
 * battle report or to a rematch. That stored opponent is the shared state: report, rematch and the
 * rank update after a win all read it, so it must be set before any of them.
 */
#include "pvp_social/BiWuUI.h"

#include "core/DesignSize.h"
#include "core/GlobalData.h"
#include "core/WQEvent.h"
#include "data/SysBiWuJieGuo.h"
#include "data/UserCardData.h"
#include "data/UserCardGenerator.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserRankInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/BiWuDengJiQuJianUI.h"
#include "pvp_social/BiWuListItemUI.h"
#include "pvp_social/BiWuListUI.h"
#include "pvp_social/BiWuShengLiUI.h"
#include "pvp_social/BiWuShiBaiUI.h"
#include "pvp_social/BiWuSouSuoKuangUI.h"
#include "pvp_social/BiWuTagBtn.h"
#include "pvp_social/DuelLinks.h"
#include "pvp_social/DuelRequests.h"
#include "pvp_social/DuelRules.h"
#include "ui/MainGuide.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

namespace {
// Guide steps: the first follows a win that brought a card, the second a win without one or a
// defeat.
constexpr int kGuideCard = 1304;
constexpr int kGuideAfterDuel = 1305;

// Drops the event's reference when the handler ends, early returns included. Handlers declare it
// first, so it is destroyed last and whatever they took from the event stays valid throughout.
struct EventDone {
    engine::Object* event;
    ~EventDone() {
        if (event) event->release();
    }
};

// Borrowed from the event's data, so use it only while the event lives. Null for another event
// type, missing data or an empty array.
engine::Object* firstOf(engine::Object* event) {
    const auto* posted = dynamic_cast<WQEvent*>(event);
    engine::Array* data = posted ? posted->getData() : nullptr;
    return data && data->count() > 0 ? data->objectAt(0) : nullptr;
}

/// The first record of element 0 of a rank-info reply, or null.
UserRankInfo* rankRecordOf(engine::Object* data) {
    // Two levels are unwrapped: element 0 of the reply is the list, and the list's first entry is
    // itself an array holding one record's fields.
    const ReplyReader reply(data, BiWuReq::GET_RANKINFO);
    engine::Array* records = reply.arrayAt(0);
    auto* first = records && records->count() > 0 ? engine::as<engine::Array>(records->objectAt(0)) : nullptr;
    if (!first) return nullptr;
    UserRankInfo* record = UserRankInfo::create();
    record->loadFromPack(first);
    return record;
}

// Takes the step as a member pointer so that callers choose the method but share one null check;
// with no current guide nothing happens.
void guide(void (MainGuide::*step)(int), int id) {
    if (MainGuide* g = MainGuide::current()) (g->*step)(id);
}
}  // namespace

// The id is stored before finishCreate, so nothing that runs from there on sees the default 0.
BiWuUI* BiWuUI::create(int playerId) {
    auto* screen = new BiWuUI();
    screen->m_playerId = playerId;
    return finishCreate(screen);
}

void BiWuUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    setName("BiWuUI");
    // Observers come before the widgets, so an event posted while a widget is being built already
    // finds its handler. The list is created last, which is why the handlers test m_list.
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, engine::callfuncO(&BiWuUI::onDantiao), BiWuTagBtn::DANTIAO);
    centre->addObserver(this, engine::callfuncO(&BiWuUI::onSudi), BiWuTagBtn::SUDI);
    centre->addObserver(this, engine::callfuncO(&BiWuUI::onBiWu), BiWuListItemUI::BIWU);
    centre->addObserver(this, engine::callfuncO(&BiWuUI::onRefreshNeili), BiWuListItemUI::REFRESH_NEILIBAR);
    centre->addObserver(this, engine::callfuncO(&BiWuUI::onListOk), BiWuListUI::LIST_OK);
    centre->addObserver(this, engine::callfuncO(&BiWuUI::onSearch), BiWuSouSuoKuangUI::SEARCH);

    showBackBar("label_qiecuo");
    addTopBar();
    if (WQImage* strip = WQImage::create("tabtitle.png")) {
        strip->setxas3(0);
        strip->setyas3(214);
        addChild(strip);
    }
    m_tabs = BiWuTagBtn::create();
    m_tabs->setxas3(0);
    m_tabs->setyas3(150);
    addChild(m_tabs, 1);
    m_search = BiWuSouSuoKuangUI::create(99, 233);
    m_search->setxas3((design_size::kWidth - BiWuSouSuoKuangUI::kWidth) / 2);
    m_search->setyas3(218);
    addChild(m_search, 1);
    m_caption = BiWuDengJiQuJianUI::create();
    m_caption->setxas3(0);
    m_caption->setyas3(275);
    addChild(m_caption, 1);
    m_list = BiWuListUI::create();
    m_list->setxas3(0);
    m_list->setyas3(311);
    addChild(m_list, 1);
}

// The battle report is opened with this screen as its back layer, so showing the screen again also
// puts the report away.
void BiWuUI::setVisible(bool visible) {
    DuelScreen::setVisible(visible);
    if (visible) DuelLinks::hideReport();
}

const char* BiWuUI::mode() const { return duel_rules::MODE_BIWU; }

const char* BiWuUI::settleCommand() const { return BiWuReq::BIWU_JIESHU; }

engine::Array* BiWuUI::settleParams(int result) const { return estimateParams(result); }

// --- tabs, search and rows -----------------------------------------------------------------------

void BiWuUI::addRefreshButton() {
    // Repeated duel-tab events must not stack a second button over the first.
    if (m_refresh) return;
    m_refresh = WQButton::create("btn_refresh_0.png");
    m_refresh->setName("refresh");
    m_refresh->setxas3(467);
    m_refresh->setyas3(158);
    m_refresh->addTargetWithActionForControlEvents(this, engine::controlSelector(&BiWuUI::onRefresh),
                                                   engine::ControlEvent::kTouchUpInside);
    // Order 2 keeps the button above the tabs, which are added at order 1 and share this strip of
    // the screen.
    addChild(m_refresh, 2);
}

void BiWuUI::removeRefreshButton() {
    if (!m_refresh) return;
    m_refresh->removeTargetWithActionForControlEvents(this, engine::controlSelector(&BiWuUI::onRefresh),
                                                      engine::ControlEvent::kTouchUpInside);
    m_refresh->removeFromParentAndCleanup(true);
    // Cleared so that the next duel-tab event can build a new button; addRefreshButton does
    // nothing while this is set.
    m_refresh = nullptr;
}

void BiWuUI::onDantiao(engine::Object* event) {
    EventDone done{event};
    // Keeps the screen alive until the handler returns, even if a call below makes its owner let
    // go of it.
    engine::RetainGuard keep(this);
    if (m_list) m_list->refreshBiWuList();
    addRefreshButton();
}

void BiWuUI::onSudi(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    // The button reloads the duel list, so leaving it on the nemesis tab would let a tap replace
    // that tab's rows.
    removeRefreshButton();
    if (m_list) m_list->refreshSuDiList();
}

void BiWuUI::onRefresh(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    if (m_list) m_list->refreshBiWuList();
}

void BiWuUI::onSearch(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    const auto* name = engine::as<engine::String>(firstOf(event));
    if (name && m_list) m_list->search(name->getString());
}

void BiWuUI::onBiWu(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    auto* record = engine::as<UserRankInfo>(firstOf(event));
    if (!record) return;
    // The opponent is set first because openPreview is not told whom to show.
    setOpponent(record);
    openPreview(nullptr);
}

void BiWuUI::onRefreshNeili(engine::Object* event) {
    EventDone done{event};
    refreshTopBar();
}

void BiWuUI::onListOk(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    // An id of 0 or below means the screen was opened without a chosen player, so no preview has
    // to follow.
    if (m_playerId <= 0) return;
    duel_rules::send(BiWuReq::GET_RANKINFO, engine::Array::createWith({engine::Integer::create(m_playerId)}), this,
                     engine::callfuncO(&BiWuUI::onStartRankInfo));
}

void BiWuUI::onStartRankInfo(engine::Object* data) {
    engine::RetainGuard keep(this);
    UserRankInfo* record = rankRecordOf(data);
    // Without a record no opponent is set, no preview opens and the search input stays visible.
    if (!record) {
        engine::log("BiWuUI: no record of player %d, the plain list stays", m_playerId);
        return;
    }
    if (m_search) m_search->setInputVisible(false);
    setOpponent(record);
    openPreview(nullptr);
}

bool BiWuUI::beforeAttack() {
    // One point of inner energy is enough; at 0 the popup explains the refusal and the result is
    // false.
    if (duel_rules::innerEnergy() >= 1) return true;
    showEnergyPopup();
    return false;
}

// --- the settled duel ---------------------------------------------------------------------------

void BiWuUI::onSettled(const Settled& settled) {
    // The amounts shown come from the estimate, not from the settled result; without an estimate
    // they are all 0.
    const SysBiWuJieGuo* estimate = getEstimate();
    const int winCoins = estimate ? estimate->getWinCoins() : 0;
    const int winExp = estimate ? estimate->getWinExp() : 0;
    if (settled.outcome == 1) {
        // Only an array can describe a won card. Any other prize leaves the card null, and the win
        // is shown in the plain popup.
        UserCardInfo* card =
            engine::as<engine::Array>(settled.prize) ? UserCardGenerator::generateUserCard(settled.prize) : nullptr;
        UserCardData* cards = GlobalData::user ? GlobalData::user->getUserCardData() : nullptr;
        if (card && cards) {
            // The card joins the player's collection before the reward screen is opened with its
            // user card id.
            cards->putNewCard(card);
            DuelLinks::showCardReward(1, card->getUserCardId(), winCoins, winExp, this,
                                      engine::callfuncO(&BiWuUI::zhanbaoHandler), this,
                                      engine::callfuncO(&BiWuUI::zaiBiWuHandler), nullptr, nullptr);
            guide(&MainGuide::addGuide, kGuideCard);
        } else {
            // Experience is passed before coins here, the reverse of showCardReward.
            showResult(BiWuShengLiUI::create(winExp, winCoins, mode()));
            guide(&MainGuide::SpecialDo, kGuideAfterDuel);
        }
        // A win asks for the opponent's rank again, and onRankInfoAfterWin applies the reply.
        // Without an opponent the id is 0 and nothing is sent.
        const int opponent = getOpponent() ? getOpponent()->getInt(0) : 0;
        if (opponent > 0)
            duel_rules::send(BiWuReq::GET_RANKINFO, engine::Array::createWith({engine::Integer::create(opponent)}),
                             this, engine::callfuncO(&BiWuUI::onRankInfoAfterWin));
    } else {
        showResult(BiWuShiBaiUI::create(estimate ? estimate->getLoseExp() : 0, estimate ? estimate->getLoseCoins() : 0,
                                        mode()));
        guide(&MainGuide::SpecialDo, kGuideAfterDuel);
    }
    // Runs for wins and defeats alike, after the result is up; a rise from 9 to 10 shows the
    // popup, an unchanged level does not.
    if (settled.levelAfter > settled.levelBefore) DuelLinks::showLevelUp(settled.levelBefore, settled.levelAfter);
}

void BiWuUI::onRankInfoAfterWin(engine::Object* data) {
    engine::RetainGuard keep(this);
    UserRankInfo* record = rankRecordOf(data);
    if (!record) return;
    // The stored opponent is replaced even if the list no longer has a row for that player, so a
    // rematch uses the new record.
    setOpponent(record);
    if (BiWuListItemUI* row = m_list ? m_list->getItemByUid(record->getInt(0)) : nullptr) row->updateInfo(record);
}

void BiWuUI::onResultAction(const std::string& name) {
    // The names are the events of the result popups' buttons. A rematch closes the popup before
    // the preview opens; the report can be asked for from either popup.
    if (name == BiWuShengLiUI::ZAICIJINGONG) {
        closeResult();
        zaiBiWuHandler(nullptr);
        return;
    }
    if (name == BiWuShengLiUI::ZHANBAO || name == BiWuShiBaiUI::ZHANBAO) {
        DuelLinks::showReport(getOpponent() ? getOpponent()->getInt(0) : 0, this);
        closeResult();
    }
}

void BiWuUI::zhanbaoHandler(engine::Object* /*object*/) {
    DuelLinks::showReport(getOpponent() ? getOpponent()->getInt(0) : 0, this);
}

// Also called for the win popup's rematch, when no card reward need be showing. The stored
// opponent is still the one just fought, so the preview opens against the same player.
void BiWuUI::zaiBiWuHandler(engine::Object* /*object*/) {
    engine::RetainGuard keep(this);
    DuelLinks::hideCardReward();
    openPreview(nullptr);
}
