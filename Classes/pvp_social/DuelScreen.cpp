/*
 * Carries a fight from preview to settlement for the screens that derive from it. An attack event
 * from the preview stores the estimate and asks the server; an accepted answer starts the fight,
 * whose end sends the settle command, and the settle reply updates the player's data before
 * onSettled runs. These steps share the opponent and the estimate: the opponent must be set before
 * openPreview, and both must still be held when the fight ends. Result popups report through
 * onResultEvent, which closes them, opens the enhance link or calls the subclass's onResultAction.
 */
#include "pvp_social/DuelScreen.h"

#include "core/ArrayFactory.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/SysBiWuJieGuo.h"
#include "data/UserData.h"
#include "data/UserNeiliData.h"
#include "data/UserRankInfo.h"
#include "data/UserResourceExchangeInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/BiWuJieGuoYuLanUI.h"
#include "pvp_social/BiWuShengLiUI.h"
#include "pvp_social/BiWuShiBaiUI.h"
#include "pvp_social/BiWuTopBar.h"
#include "pvp_social/DuelLinks.h"
#include "pvp_social/DuelRequests.h"
#include "pvp_social/DuelResultPopup.h"
#include "pvp_social/DuelRules.h"
#include "ui/MainDialog.h"

namespace {
constexpr int kPopupZ = 20;
constexpr const char* NO_RECORD_TID = "tqd_436";

// Either kind of popup is watched for all six names, so showResult and closeResult need not know
// which kind is open. The entries are addresses, not copies, so filling the table does not depend
// on the strings having been constructed first.
const std::string* const kResultEvents[] = {
    &BiWuShengLiUI::ZAICIJINGONG, &BiWuShengLiUI::ZHANBAO, &BiWuShengLiUI::CLOSE,
    &BiWuShiBaiUI::QIANGHUA,      &BiWuShiBaiUI::ZHANBAO,  &BiWuShiBaiUI::CLOSE,
};

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

/// Releases the reference an observer receives.
struct EventDone {
    engine::Object* event;
    // Runs on every return path of a handler, so an early return cannot leak the event.
    ~EventDone() {
        if (event) event->release();
    }
};
}  // namespace

// Without this a later post could be delivered to a destroyed screen.
DuelScreen::~DuelScreen() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void DuelScreen::onExit() { FullScreenUI::onExit(); }

void DuelScreen::setOpponent(UserRankInfo* opponent) { m_opponent.reset(opponent); }

void DuelScreen::addTopBar() {
    m_topBar = BiWuTopBar::create();
    m_topBar->setxas3(0);
    m_topBar->setyas3(95);
    addChild(m_topBar, 2);
}

void DuelScreen::refreshTopBar() {
    if (m_topBar) m_topBar->refreshNiLi();
}

void DuelScreen::showEnergyPopup() {
    if (MainDialog* hub = MainDialog::current())
        hub->showTiliLackDialog(this, engine::callfuncO(&DuelScreen::onEnergyPopupClosed),
                                duel_rules::kInnerEnergyKind);
}

void DuelScreen::onEnergyPopupClosed(engine::Object* /*object*/) { refreshTopBar(); }

// --- popups ----------------------------------------------------------------------------------

void DuelScreen::openPreview(engine::Dictionary* extra) {
    engine::RetainGuard keep(this);
    // The old preview goes first, even when no opponent is set and nothing new opens.
    closePreview();
    if (!m_opponent) return;
    BiWuJieGuoYuLanUI* preview = BiWuJieGuoYuLanUI::create(m_opponent.get(), mode(), extra);
    if (!preview) return;
    preview->setxas3(0);
    preview->setyas3(0);
    addChild(preview, kPopupZ);
    // Adding hands down this screen's priority: over the rows the popup must be served first.
    preview->setTouchPriority(PopUI::kTouchPriority);
    m_preview.reset(preview);
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, engine::callfuncO(&DuelScreen::onAttackEvent), BiWuJieGuoYuLanUI::JINGONG, preview);
    centre->addObserver(this, engine::callfuncO(&DuelScreen::onPreviewClose), BiWuJieGuoYuLanUI::CLOSE, preview);
}

// Also works with no preview open, since the observers are dropped by name and the pointer is
// checked. Listening ends before the popup is taken down, so its removal cannot bring one of these
// events back into the screen.
void DuelScreen::closePreview() {
    auto* centre = engine::NotificationCenter::getInstance();
    centre->removeObserver(this, BiWuJieGuoYuLanUI::JINGONG);
    centre->removeObserver(this, BiWuJieGuoYuLanUI::CLOSE);
    if (BiWuJieGuoYuLanUI* preview = m_preview.get()) preview->removeFromParentAndCleanup(true);
    m_preview.reset();
}

void DuelScreen::showResult(DuelResultPopup* popup) {
    engine::RetainGuard keep(this);
    closeResult();
    if (!popup) return;
    popup->setxas3(0);
    popup->setyas3(0);
    addChild(popup, kPopupZ);
    popup->setTouchPriority(ScalePopUI::kTouchPriority);
    m_result.reset(popup);
    auto* centre = engine::NotificationCenter::getInstance();
    for (const std::string* name : kResultEvents)
        centre->addObserver(this, engine::callfuncO(&DuelScreen::onResultEvent), *name, popup);
}

void DuelScreen::closeResult() {
    auto* centre = engine::NotificationCenter::getInstance();
    for (const std::string* name : kResultEvents) centre->removeObserver(this, *name);
    if (DuelResultPopup* popup = m_result.get()) popup->removeFromParentAndCleanup(true);
    m_result.reset();
}

void DuelScreen::onPreviewClose(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    closePreview();
}

// Closing is handled here for both popups, and so is QIANGHUA, which closes the popup before the
// enhance link opens. Other names reach the subclass with the popup still open, so onResultAction
// has to close it.
void DuelScreen::onResultEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    const auto* posted = dynamic_cast<WQEvent*>(event);
    const std::string name = posted ? posted->getName() : "";
    if (name == BiWuShengLiUI::CLOSE || name == BiWuShiBaiUI::CLOSE) {
        closeResult();
        return;
    }
    if (name == BiWuShiBaiUI::QIANGHUA) {
        closeResult();
        DuelLinks::showEnhance(this);
        return;
    }
    onResultAction(name);
}

// --- the fight ---------------------------------------------------------------------------------

void DuelScreen::onAttackEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    if (!beforeAttack()) return;
    const auto* posted = dynamic_cast<WQEvent*>(event);
    engine::Array* data = posted ? posted->getData() : nullptr;
    // The estimate is element 1 of the event's data; if it is absent or of another type, the
    // attack is ignored and the preview stays open.
    auto* estimate = data && data->count() > 1 ? engine::as<SysBiWuJieGuo>(data->objectAt(1)) : nullptr;
    if (!estimate) {
        engine::log("duels: an attack without an estimate is ignored");
        return;
    }
    // Retained before closePreview, because the settle request needs it after the event and the
    // preview are gone.
    m_estimate.reset(estimate);
    closePreview();
    const int playerId = m_opponent ? m_opponent->getInt(0) : 0;
    if (playerId <= 0) {
        engine::log("duels: no fight against player id %d", playerId);
        return;
    }
    duel_rules::send(BiWuReq::SHIFOU_NENG_BIWU, engine::Array::createWith({engine::Integer::create(playerId)}), this,
                     engine::callfuncO(&DuelScreen::onCheckReply));
}

void DuelScreen::onCheckReply(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, BiWuReq::SHIFOU_NENG_BIWU);
    // The text is checked before the size, so a refusal that holds nothing but its text is still
    // shown to the player. The two flags matter once the text has allowed the fight, and either of
    // them can still refuse it.
    if (!reply.hasText(0)) {
        engine::log("duels: %s reply without its text, no fight", BiWuReq::SHIFOU_NENG_BIWU);
        return;
    }
    const std::string answer = reply.textAt(0);
    if (answer != duel_rules::FIGHT_ALLOWED_TEXT) {
        RootServices::floatingMsg(answer);
        return;
    }
    if (reply.size() < 3) {
        engine::log("duels: %s reply without its flags, no fight", BiWuReq::SHIFOU_NENG_BIWU);
        return;
    }
    if (reply.flagAt(1)) {
        RootServices::floatingMsg(text("tqd_434"));
        return;
    }
    if (reply.flagAt(2)) {
        RootServices::floatingMsg(text("tqd_435"));
        return;
    }
    startFight(m_opponent ? m_opponent->getInt(0) : 0);
}

void DuelScreen::startFight(int playerId) {
    // The estimate is required here because the settle parameters are taken from it after the
    // fight.
    if (playerId <= 0 || !m_estimate) {
        engine::log("duels: no fight against player id %d", playerId);
        return;
    }
    DuelLinks::showFight(this, duel_rules::kFightType, engine::Array::createWith({engine::Integer::create(playerId)}),
                         this, engine::callfuncO(&DuelScreen::callBackFunc), nullptr);
}

void DuelScreen::callBackFunc(engine::Object* data) {
    engine::RetainGuard keep(this);
    // The screen comes back before the result is looked at, so an unusable result cannot leave the
    // player behind the fight view.
    setVisible(true);
    DuelLinks::hideFight();
    const ReplyReader result(data, "duel fight end");
    // A missing element reads as -1, which the next check rejects, and so is not mistaken for the
    // defeat value 0.
    const int outcome = result.intAt(0, -1);
    if (outcome != 0 && outcome != 1) {
        engine::log("duels: fight result %d is settled by nobody", outcome);
        return;
    }
    if (!m_estimate || !m_opponent || m_opponent->getInt(0) <= 0) {
        engine::log("duels: a fight end without its opponent or estimate is not settled");
        return;
    }
    duel_rules::send(settleCommand(), settleParams(outcome), this, engine::callfuncO(&DuelScreen::onSettleReply));
}

// For a result of 0 with lose coins of -1500, lose experience of 2 and opponent 77 this gives
// [-1500, 2, 0, 77]. Without an estimate the coins and experience are 0. Each call builds a new
// array, so a subclass can append to it.
engine::Array* DuelScreen::estimateParams(int result) const {
    const SysBiWuJieGuo* e = m_estimate.get();
    const bool won = result == 1;
    const int coins = e ? (won ? e->getWinCoins() : e->getLoseCoins()) : 0;
    const int exp = e ? (won ? e->getWinExp() : e->getLoseExp()) : 0;
    return engine::Array::createWith({engine::Integer::create(coins), engine::Integer::create(exp),
                                      engine::Integer::create(won ? 1 : 0),
                                      engine::Integer::create(m_opponent ? m_opponent->getInt(0) : 0)});
}

void DuelScreen::onSettleReply(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, settleCommand());
    // Element 1 is what pays; without it (or the rest the success path reads) nothing is applied.
    if (!reply.hasInt(0) || !reply.hasArray(1) || !reply.hasArray(2) || !reply.hasArray(3)) {
        engine::log("duels: %s reply lacks its records, nothing applied", settleCommand());
        RootServices::floatingMsg(text(NO_RECORD_TID));
        return;
    }
    UserData* user = GlobalData::user;
    Settled settled;
    // Taken from the server's reply, not from the result that was sent.
    settled.outcome = reply.intAt(0);
    // A plain pointer taken from the reply: onSettled has to use or retain it before it returns.
    settled.prize = reply.at(4);
    if (user) {
        UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
        change->loadFromPack(reply.at(1));
        user->exchangeResource(change);
        // The returned array holds the level before at 1 and the level after at 2. Without a user
        // both stay 0, so comparing them shows no level-up.
        engine::Array* levels = user->loadZhujiaoExpInfo(reply.at(2));
        settled.levelBefore = ArrayFactory::getInt(levels, 1);
        settled.levelAfter = ArrayFactory::getInt(levels, 2);
        if (UserNeiliData* energy = user->getUserNeiliData()) energy->loadFromServerData(reply.at(3));
    }
    // Has to follow the energy update above, or the bar would be refreshed too early.
    refreshTopBar();
    onSettled(settled);
}
