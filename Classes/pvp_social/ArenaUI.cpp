/*
 * Runs the arena panel from the first request to the settled fight. initshow asks for the data,
 * and onGetInfo fills the player's record, both opponent lists and the countdown before it builds
 * the list and info box. A row's challenge event leads through onChallenge to the fight, then
 * onChallengeEnd reports the result and onFightPos applies the answer and opens the win or lose
 * popup. Dialogs are held by weak references and closed through notification events, so showing
 * one adds observers and hiding it removes them. Handlers of these events must release the event
 * they receive.
 */
#include "pvp_social/ArenaUI.h"

#include <algorithm>

#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/WQEvent.h"
#include "data/BattleResult.h"
#include "data/PlayerInfo.h"
#include "data/UserArenaRankInfo.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/widget/TableView.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/ArenaCDUI.h"
#include "pvp_social/ArenaInfoUI.h"
#include "pvp_social/ArenaLinks.h"
#include "pvp_social/ArenaRankItem.h"
#include "pvp_social/ArenaRankRewardListUI.h"
#include "pvp_social/ArenaResultDialogs.h"
#include "pvp_social/ArenaText.h"
#include "ui/List.h"
#include "ui/MainDialog.h"
#include "ui/PopUI.h"

using arena_text::text;

namespace {
/// Releases the reference an observer receives.
struct EventDone {
    // May be null: hideCDDialog is also called directly, without an event.
    engine::Object* event;
    // Releasing in the destructor covers each early return of a handler exactly once.
    ~EventDone() {
        if (event) event->release();
    }
};

// An event of another type, or null, leaves the reader without data, and 0 is the fallback value.
// Callers therefore treat an id of 0 or less as missing.
int eventInt(engine::Object* event, std::size_t i) {
    const auto* wq = dynamic_cast<WQEvent*>(event);
    const ReplyReader data(wq ? wq->getData() : nullptr, "arena event");
    return data.intAt(i, 0);
}

/// The player's arena record, made (and kept by the user data) when missing.
UserArenaRankInfo* record() {
    UserData* user = GlobalData::user;
    // Without a user there is nowhere to keep a record, so callers must check for null.
    if (!user) return nullptr;
    if (!user->getUserArenaRankInfo()) user->setUserArenaRankInfo(UserArenaRankInfo::create());
    return user->getUserArenaRankInfo();
}

engine::NotificationCenter* centre() { return engine::NotificationCenter::getInstance(); }

// The reference is emptied before the node is removed, so code that runs during the removal no
// longer finds the dialog. An empty reference is skipped, which makes repeated calls harmless.
void removeNode(engine::WeakRef<engine::Node>& ref) {
    engine::Node* node = ref.get();
    ref.reset();
    if (node) node->removeFromParentAndCleanup(true);
}
}  // namespace

ArenaUI* ArenaUI::create() { return finishCreate(new ArenaUI()); }

// Drops the observers that closeDialogs leaves in place, namely those for the challenge and check
// events, so that the centre keeps no pointer to a destroyed panel.
ArenaUI::~ArenaUI() { centre()->removeAllObservers(this); }

void ArenaUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    showBackBar("jingjichang");
    // These two observers stay until the destructor, unlike the dialog observers, which come and
    // go with their dialogs.
    centre()->addObserver(this, engine::callfuncO(&ArenaUI::onChallenge), ARENA_UI_CHALLENGE);
    centre()->addObserver(this, engine::callfuncO(&ArenaUI::onCheck), ARENA_UI_CHECK);
}

void ArenaUI::onExit() {
    // The reward list may hang on the dialog hub instead of this panel, so it would not leave the
    // screen along with it and has to be removed explicitly.
    closeDialogs();
    FullScreenUI::onExit();
}

void ArenaUI::closeDialogs() {
    // Takes all dialog events off, whether or not the dialog is open, before the nodes themselves
    // go.
    for (const char* name : {ArenaCDUI::CLEAR_CD, ArenaCDUI::CLOSE, ArenaClearCDUI::CLOSE, ArenaWinDialog::CLOSE,
                             ArenaLoseDialog::CLOSE, ArenaRankRewardListUI::CLOSE})
        centre()->removeObserver(this, name);
    for (auto* ref : {&m_cd, &m_clear, &m_win, &m_lose, &m_rewards}) removeNode(*ref);
}

void ArenaUI::send(const char* command, engine::Array* params, engine::SelCallFuncO selector) {
    CNetWorkManager* net = Global::getNetworkManager();
    // The command is dropped here and the selector is not called, so no reply handler runs.
    if (!net) {
        engine::log("ArenaUI: no connection for %s", command);
        return;
    }
    net->getDataManager()->sendCmd(command, params, this, selector, kTimeout);
}

void ArenaUI::initshow() { send(ArenaReq::GET_INFO, engine::Array::create(), engine::callfuncO(&ArenaUI::onGetInfo)); }

void ArenaUI::setVisible(bool visible) {
    FullScreenUI::setVisible(visible);
    // Hiding the panel must leave the other screens alone; only showing it closes them.
    if (!visible) return;
    if (MainDialog* dialogs = RootServices::dialogHub()) dialogs->hideZhujiaoInfoDlgUI();
    ArenaLinks::hideExchange();
}

void ArenaUI::refreshInfoUI(engine::Object* /*object*/) {
    // The info box does not exist until the first successful GET_INFO reply. The argument is
    // unused, so direct callers may pass null.
    if (m_info) m_info->refresh();
}

// --- the opening and the list ------------------------------------------------------------------

void ArenaUI::onGetInfo(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, ArenaReq::GET_INFO);
    if (!reply.succeeded()) return;
    // Every part is checked before the first one is applied, so an incomplete reply leaves the old
    // state whole. Item 1 is the player's record, 2 and 3 are the opponent lists, and 4 is the
    // countdown in seconds.
    if (!reply.hasArray(1) || !reply.hasArray(2) || !reply.hasArray(3) || !reply.hasInt(4) || !record()) {
        engine::log("ArenaUI: %s reply lacks its parts; nothing applied", ArenaReq::GET_INFO);
        return;
    }
    record()->loadFromServerData(reply.at(1));
    readOpponents(reply.arrayAt(2), reply.arrayAt(3));
    // Set before buildInfoBox, because the info box works with this countdown. In the same way
    // buildList depends on the arrays read just above.
    m_rewardCountdown = reply.intAt(4);
    buildList();
    buildInfoBox();
    if (record()->getRemainCDTime() > 0) showCDDialog();
}

// Both arguments must be non-null, which the callers ensure with hasArray. The rows on screen do
// not change until buildList runs, so it has to follow.
void ArenaUI::readOpponents(engine::Array* first, engine::Array* second) {
    auto read = [](engine::Array* list) {
        engine::Array* out = engine::Array::create();
        for (engine::Object* packet : *list) {
            // One malformed entry is left out so that the others can still be shown.
            if (!engine::as<engine::Array>(packet)) {
                engine::log("ArenaUI: skipped an opponent that is no record");
                continue;
            }
            ArenaOpponentInfo* opponent = ArenaOpponentInfo::create();
            opponent->loadBasePacket(packet);
            out->add(opponent);
        }
        return out;
    };
    m_first.reset(read(first));
    m_second.reset(read(second));
}

float ArenaUI::ownRowOffset(float ownRowTop, float contentHeight) {
    // The row's place from the list's top, min(0, view - T - row), as the table's offset:
    // (view - content) shows the top, and every point the content moves up adds one.
    const float top = kListHeight - contentHeight;
    // Content shorter than the view needs no scrolling: a height of 400 gives 135. Returning here
    // also guarantees that the clamp below gets a lower bound no greater than its upper bound of
    // 0.
    if (top >= 0) return top;
    // The distance the content must rise until the row's lower edge meets the view's lower edge,
    // or 0 if the row is already visible from the top. With a content height of 1500 and a row at
    // 700, top is -965, up is 165 + HEIGHT, and the offset becomes -800 + HEIGHT.
    const float up = std::max(0.0f, ownRowTop + static_cast<float>(ArenaRankItem::HEIGHT) - kListHeight);
    return std::clamp(top + up, top, 0.0f);
}

void ArenaUI::buildList() {
    // The list is rebuilt from scratch after each reply, so the previous one has to leave the
    // panel first.
    if (m_list) m_list->removeFromParentAndCleanup(true);
    m_list = nullptr;
    m_content.reset(WQLayer::create());
    const int ownId = GlobalData::user ? GlobalData::user->getUserId() : 0;
    float y = 0;
    // A negative value means the player's own row has not been found; 0 would not do, as it is the
    // place of the first row.
    float ownTop = -1;
    for (engine::Array* list : {m_first.get(), m_second.get()})
        for (engine::Object* object : *list) {
            auto* opponent = engine::as<ArenaOpponentInfo>(object);
            ArenaRankItem* row = ArenaRankItem::create();
            row->setxas3(0);
            row->setyas3(y);
            row->initControls(opponent);
            m_content->addChild(row);
            // If the player appears more than once, the first row counts.
            if (opponent->getPlayerId() == ownId && ownTop < 0) ownTop = y;
            y += kRowStep;
        }
    // y has advanced by a full step after the last row too, so the gap below that row is taken
    // off: three rows give 525 - (175 - HEIGHT) = 350 + HEIGHT. The maximum keeps an empty list
    // from getting a negative height.
    const float height = std::max(0.0f, y - (kRowStep - static_cast<float>(ArenaRankItem::HEIGHT)));
    m_list = List::create(m_content.get(), static_cast<int>(kListWidth), static_cast<int>(kListHeight), 0, 0,
                          engine::Size{kListWidth, height}, nullptr, nullptr, false, true);
    m_list->setName("arena_list");
    m_list->setxas3(kListX);
    m_list->setyas3(kListY);
    addChild(m_list);
    const float top = kListHeight - height;
    // Opens at the player's own row if there is one, otherwise at the top of the list, which for a
    // height of 1500 is the offset -965.
    m_list->autoGo(ownTop >= 0 ? ownRowOffset(ownTop, height) : std::min(top, 0.0f), false);
}

void ArenaUI::buildInfoBox() {
    // A later GET_INFO reply replaces the box, whereas onFightPos only refreshes the existing one.
    if (m_info) m_info->removeFromParentAndCleanup(true);
    m_info = ArenaInfoUI::create(this);
    m_info->setxas3((640 - ArenaInfoUI::kWidth) / 2);
    m_info->setyas3(95);
    addChild(m_info, 1);
    m_info->initshow();
}

// --- viewing and challenging -------------------------------------------------------------------

void ArenaUI::onCheck(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    // Row events carry the rank as item 0 and the player id as item 1; only the id matters here.
    const int playerId = eventInt(event, 1);
    if (playerId <= 0) {
        engine::log("ArenaUI: no player to view for id %d", playerId);
        return;
    }
    if (MainDialog* dialogs = RootServices::dialogHub())
        dialogs->showZhujiaoInfoDlgUI(playerId, nullptr, nullptr, nullptr, this);
}

void ArenaUI::openItemUse() {
    ArenaLinks::showUseItem(this, engine::callfuncO(&ArenaUI::refreshInfoUI), kChallengeItem);
}

void ArenaUI::onChallenge(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    UserArenaRankInfo* arena = record();
    if (!arena) return;
    // The order decides what the player sees: a running cool-down is offered for clearing first,
    // and only then does a used-up number of challenges lead to the item popup.
    if (arena->getRemainCDTime() >= 1) return showClearCDDialog();
    if (arena->getRemainCount() <= 0) return openItemUse();
    // Remembered because the fight ends much later: onChallengeEnd sends both values to the
    // server, and the result popups need the id for the battle report.
    m_challengedRank = eventInt(event, 0);
    m_challengedId = eventInt(event, 1);
    if (m_challengedId <= 0) {
        engine::log("ArenaUI: no fight against player id %d", m_challengedId);
        return;
    }
    ArenaLinks::showFight(this, kArenaFight, engine::Array::createWith({engine::Integer::create(m_challengedId)}), this,
                          engine::callfuncO(&ArenaUI::onChallengeEnd), nullptr);
}

void ArenaUI::onChallengeEnd(engine::Object* data) {
    engine::RetainGuard keep(this);
    ArenaLinks::hideFight();
    setVisible(true);
    // Without a valid opponent there is nothing to settle, so only the tool bar is enabled.
    // Otherwise that is left to onFightPos, which does it at each of its exits.
    if (m_challengedId <= 0) return ArenaLinks::enableToolBar();
    const ReplyReader result(data, "arena fight end");
    send(ArenaReq::FIGHT_POS,
         engine::Array::createWith({engine::Integer::create(m_challengedRank), engine::Integer::create(m_challengedId),
                                    engine::Integer::create(result.intAt(0, 0))}),
         engine::callfuncO(&ArenaUI::onFightPos));
}

void ArenaUI::onFightPos(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, ArenaReq::FIGHT_POS);
    if (!reply.succeeded()) return ArenaLinks::enableToolBar();
    // As in onGetInfo, nothing is applied unless these parts are present. Item 1 is the record, 2
    // the prestige, 3 and 4 the opponents, 5 the result, 7 the experience gained, and 8 the data
    // for the hero's experience.
    if (!reply.hasArray(1) || !reply.hasInt(2) || !reply.hasArray(3) || !reply.hasArray(4) || !reply.hasInt(5) ||
        !reply.hasInt(7) || !reply.hasArray(8) || !record()) {
        engine::log("ArenaUI: %s reply lacks its parts; nothing applied", ArenaReq::FIGHT_POS);
        return ArenaLinks::enableToolBar();
    }
    UserArenaRankInfo* arena = record();
    // Must come before the info box is refreshed and the win popup is opened, since both take
    // their values from the updated record, such as the new rank.
    arena->loadFromServerData(reply.at(1));
    const int prestige = reply.intAt(2);
    const int exp = reply.intAt(7);
    arena_text::floatText(text("tqd_415") + std::to_string(prestige));
    readOpponents(reply.arrayAt(3), reply.arrayAt(4));
    if (m_info) m_info->refresh();
    buildList();
    if (arena->getRemainCDTime() > 0) showCDDialog();
    if (reply.intAt(5) == BattleResult::WIN)
        showWinDialog(reply.textAt(6), arena->getRank(), exp, prestige);
    else
        showLoseDialog(exp, prestige);
    if (GlobalData::user) {
        const ReplyReader levels(GlobalData::user->loadZhujiaoExpInfo(reply.at(8)), "arena experience");
        // A level-up is the levels before and after differing, whatever the gain.
        if (levels.intAt(1) != levels.intAt(2)) ArenaLinks::showLevelUp(levels.intAt(1), levels.intAt(2));
    }
    ArenaLinks::enableToolBar();
}

// --- dialogs -----------------------------------------------------------------------------------

void ArenaUI::attach(WQLayer* dialog) {
    addChild(dialog, 10);
    // Over the rows, which sit lower in the panel than the dialog would by its place.
    dialog->setTouchPriority(PopUI::kTouchPriority);
}

// The references are stored as plain nodes so that removeNode can serve all dialogs; the cast
// restores the type and gives null when the dialog is gone.
ArenaCDUI* ArenaUI::getCDDialog() const { return dynamic_cast<ArenaCDUI*>(m_cd.get()); }
ArenaClearCDUI* ArenaUI::getClearCDDialog() const { return dynamic_cast<ArenaClearCDUI*>(m_clear.get()); }
ArenaWinDialog* ArenaUI::getWinDialog() const { return dynamic_cast<ArenaWinDialog*>(m_win.get()); }
ArenaLoseDialog* ArenaUI::getLoseDialog() const { return dynamic_cast<ArenaLoseDialog*>(m_lose.get()); }
ArenaRankRewardListUI* ArenaUI::getRewardListDialog() const {
    return dynamic_cast<ArenaRankRewardListUI*>(m_rewards.get());
}

void ArenaUI::showCDDialog() {
    // A box that is already open stays, which also avoids adding its two observers a second time.
    if (m_cd.get()) return;
    ArenaCDUI* box = ArenaCDUI::create();
    box->setxas3(130);
    box->setyas3(415);
    attach(box);
    m_cd.reset(box);
    centre()->addObserver(this, engine::callfuncO(&ArenaUI::onClearCD), ArenaCDUI::CLEAR_CD);
    centre()->addObserver(this, engine::callfuncO(&ArenaUI::hideCDDialog), ArenaCDUI::CLOSE);
}

void ArenaUI::hideCDDialog(engine::Object* event) {
    EventDone done{event};
    centre()->removeObserver(this, ArenaCDUI::CLEAR_CD);
    centre()->removeObserver(this, ArenaCDUI::CLOSE);
    removeNode(m_cd);
}

void ArenaUI::onClearCD(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    UserArenaRankInfo* arena = record();
    if (!arena) return;
    // Clearing the cool-down would not help without a challenge left, so the count is tested first
    // here, the reverse of onChallenge.
    if (arena->getRemainCount() <= 0) return openItemUse();
    // The cool-down may have run out while the box was open. Null is passed because done already
    // releases the event, and handing it on would release it twice.
    if (arena->getRemainCDTime() < 1) return hideCDDialog(nullptr);
    showClearCDDialog();
}

void ArenaUI::showClearCDDialog() {
    // An existing dialog is made visible again instead of being created anew, so its observer is
    // added only once.
    if (engine::Node* open = m_clear.get()) {
        open->setVisible(true);
        return;
    }
    ArenaClearCDUI* dialog = ArenaClearCDUI::create();
    dialog->setxas3(0);
    dialog->setyas3(0);
    attach(dialog);
    m_clear.reset(dialog);
    centre()->addObserver(this, engine::callfuncO(&ArenaUI::hideClearCDDialog), ArenaClearCDUI::CLOSE);
}

void ArenaUI::hideClearCDDialog(engine::Object* event) {
    // Declared first and therefore destroyed last, so the event outlives the reader that uses its
    // data.
    EventDone done{event};
    engine::RetainGuard keep(this);
    const auto* wq = dynamic_cast<WQEvent*>(event);
    const ReplyReader data(wq ? wq->getData() : nullptr, ArenaClearCDUI::CLOSE);
    // When the flag is set, the cool-down box is closed as well and the info box rewritten;
    // otherwise only this dialog goes away.
    if (data.flagAt(0)) {
        hideCDDialog(nullptr);
        refreshInfoUI(nullptr);
    }
    centre()->removeObserver(this, ArenaClearCDUI::CLOSE);
    removeNode(m_clear);
}

void ArenaUI::showRewardListDialog() {
    removeNode(m_rewards);
    ArenaRankRewardListUI* list = ArenaRankRewardListUI::create();
    list->initshow();
    // The dialog hub is preferred as parent; the panel takes the list only when there is no hub.
    if (MainDialog* dialogs = RootServices::dialogHub())
        dialogs->addChild(list);
    else
        attach(list);
    m_rewards.reset(list);
    centre()->addObserver(this, engine::callfuncO(&ArenaUI::hideRewardListDialog), ArenaRankRewardListUI::CLOSE);
}

void ArenaUI::hideRewardListDialog(engine::Object* event) {
    EventDone done{event};
    centre()->removeObserver(this, ArenaRankRewardListUI::CLOSE);
    removeNode(m_rewards);
}

void ArenaUI::showRewardExchangeDialog() { ArenaLinks::showExchange(this); }

void ArenaUI::showWinDialog(const std::string& text, int rank, int exp, int prestige) {
    removeNode(m_win);
    // The opponent id comes from the stored challenge, not from the server's reply.
    ArenaWinDialog* popup = ArenaWinDialog::create(text, rank, exp, prestige, m_challengedId);
    attach(popup);
    m_win.reset(popup);
    centre()->addObserver(this, engine::callfuncO(&ArenaUI::hideWinDialog), ArenaWinDialog::CLOSE);
}

void ArenaUI::hideWinDialog(engine::Object* event) {
    EventDone done{event};
    centre()->removeObserver(this, ArenaWinDialog::CLOSE);
    removeNode(m_win);
}

void ArenaUI::showLoseDialog(int exp, int prestige) {
    removeNode(m_lose);
    // Passes this panel along so that the popup can hand it to the enhancement screen.
    ArenaLoseDialog* popup = ArenaLoseDialog::create(exp, prestige, m_challengedId, this);
    attach(popup);
    m_lose.reset(popup);
    centre()->addObserver(this, engine::callfuncO(&ArenaUI::hideLoseDialog), ArenaLoseDialog::CLOSE);
}

// May run while the popup is still inside its own onButton, which holds a reference to itself for
// that reason.
void ArenaUI::hideLoseDialog(engine::Object* event) {
    EventDone done{event};
    centre()->removeObserver(this, ArenaLoseDialog::CLOSE);
    removeNode(m_lose);
}
