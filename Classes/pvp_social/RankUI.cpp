/*
 * Asks the server for one page of a ranking board and rebuilds the screen from the reply. A tab
 * tap, a pager tap or a finished flower gift ends in send(), which notes the board and page as
 * pending. The reply is checked and retained by onGetRank(), waits for the "card" sheet to load,
 * and is then read by apply(), which makes the pending pair current. The top bar is built once and
 * updated, while the list panel is replaced each time, so its pager has to be observed anew.
 */
#include "pvp_social/RankUI.h"

#include <algorithm>

#include "core/Global.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserRankInfo.h"
#include "data/UserXiaLvListDataInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/RankWidgets.h"
#include "ui/ResLoader.h"

namespace {
constexpr const char* kTabEvents[RankUI::kBoardCount] = {"rank_lv_click",         "rank_atk_click",
                                                         "rank_def_click",        "rank_xialv_click",
                                                         "rank_totalmeili_click", "rank_daymeili_click"};

// Releases the event handed to an observer when the handler's scope ends, early returns included;
// a null event is skipped.
struct EventDone {
    engine::Object* event;
    ~EventDone() {
        if (event) event->release();
    }
};

engine::NotificationCenter* centre() { return engine::NotificationCenter::getInstance(); }
}  // namespace

// An out-of-range board gives "", never null, so a caller can test the first character.
const char* RankUI::tabEvent(int board) { return board >= 0 && board < kBoardCount ? kTabEvents[board] : ""; }

RankUI* RankUI::create() { return finishCreate(new RankUI()); }

RankUI::~RankUI() { centre()->removeAllObservers(this); }

void RankUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    setName("RankUI");
    showBackBar("paihang");
    for (const char* name : kTabEvents) centre()->addObserver(this, engine::callfuncO(&RankUI::btnClickHandler), name);
}

void RankUI::getDataFromServer(int board) { send(board, m_page); }

void RankUI::send(int board, int page) {
    CNetWorkManager* net = Global::getNetworkManager();
    if (!net) {
        engine::log("RankUI: no connection for %s", RankOperateReq::GETRANK);
        return;
    }
    // Kept apart from m_board and m_page because the list on screen still belongs to those until
    // apply() succeeds.
    m_pendingBoard = board;
    m_pendingPage = std::max(page, 0);
    net->getDataManager()->sendCmd(
        RankOperateReq::GETRANK,
        engine::Array::createWith({engine::Integer::create(board), engine::Integer::create(m_pendingPage)}), this,
        engine::callfuncO(&RankUI::onGetRank), kTimeout);
}

void RankUI::nextPageFunc(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    // Pages count from 0 and m_totalPages is a count: of 3 pages the last is 2, and 2 + 1 >= 3
    // stops here.
    if (m_page + 1 >= m_totalPages) return;
    send(m_board, m_page + 1);
}

void RankUI::prePageFunc(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    if (m_page <= 0) return;
    send(m_board, m_page - 1);
}

void RankUI::btnClickHandler(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    const auto* wq = dynamic_cast<WQEvent*>(event);
    if (!wq) return;
    for (int board = 0; board < kBoardCount; ++board)
        if (wq->getName() == kTabEvents[board]) {
            // With both at 0 the two pager handlers return early, so the old panel's buttons
            // request nothing until a reply for the new board is applied.
            m_page = 0;
            m_totalPages = 0;
            send(board, 0);
            return;
        }
}

void RankUI::onFlowerDone(engine::Object* /*object*/) {
    m_page = 0;
    send(m_board, 0);
}

void RankUI::onGetRank(engine::Object* data) {
    engine::RetainGuard keep(this);
    // Without a parent the screen has been taken down, and there is nothing to rebuild.
    if (!getParent()) {
        engine::log("RankUI: %s answered a closed screen; skipped", RankOperateReq::GETRANK);
        return;
    }
    const ReplyReader reply(data, RankOperateReq::GETRANK);
    if (!reply.hasInt(0)) {
        engine::log("RankUI: %s reply without a code; nothing applied", RankOperateReq::GETRANK);
        return;
    }
    if (!reply.succeeded()) {
        RootServices::floatingMsg(TextManager::getInstance()->getTextByTid("tqd_325"));
        return;
    }
    auto* array = engine::as<engine::Array>(data);
    if (!array) return;
    m_reply.reset(array);
    m_loader.reset(ResLoader::create());
    m_loader->load("card", this, engine::callfuncO(&RankUI::onCardLoaded));
}

void RankUI::onCardLoaded(engine::Object* /*path*/) {
    engine::RetainGuard keep(this);
    engine::Array* reply = m_reply.get();
    if (!reply) return;
    // The reset below drops the member's reference, so this guard keeps the reply alive while
    // apply() reads it. Clearing m_reply first also makes a repeated callback return.
    engine::RetainGuard hold(reply);
    m_reply.reset(nullptr);
    if (!apply(reply)) engine::log("RankUI: %s reply lacks its parts; nothing applied", RankOperateReq::GETRANK);
}

// Slot 0 is the code. Couples have rows in slot 1, own rank in 2 and page total in 3; other boards
// have the own record in 1 and the rest in 2, 3 and 4.
bool RankUI::apply(engine::Array* data) {
    const ReplyReader reply(data, RankOperateReq::GETRANK);
    const int board = m_pendingBoard;
    // The couples board has no own record.
    const std::size_t first = board == kCouples ? 1 : 2;
    if ((board != kCouples && !reply.hasArray(1)) || !reply.hasArray(first) || !reply.hasInt(first + 1) ||
        !reply.hasInt(first + 2))
        return false;
    // All rows are read before any member changes, so a bad packet leaves the screen as it was.
    engine::Array* rows = engine::Array::create();
    for (engine::Object* packet : *reply.arrayAt(first)) {
        if (!engine::as<engine::Array>(packet)) return false;
        if (board == kCouples) {
            UserXiaLvListDataInfo* row = UserXiaLvListDataInfo::create();
            row->loadFromPack(packet);
            rows->add(row);
        } else {
            UserRankInfo* row = UserRankInfo::create();
            row->loadFromPack(packet);
            rows->add(row);
        }
    }
    const int myRank = reply.intAt(first + 1);
    m_totalPages = std::max(reply.intAt(first + 2), 0);
    m_board = board;
    m_page = m_pendingPage;
    if (!m_topBar) {
        m_topBar = RankTopBar::create();
        m_topBar->setxas3(0);
        m_topBar->setyas3(96);
        addChild(m_topBar, 1);
    }
    m_topBar->initData(board, myRank);
    if (m_listPanel) m_listPanel->removeFromParentAndCleanup(true);
    // The panel counts pages from 1, this class from 0.
    m_listPanel = RankListPanel::create(m_page + 1);
    m_listPanel->setxas3(0);
    m_listPanel->setyas3(212);
    addChild(m_listPanel);
    m_listPanel->initUI(rows, board, m_totalPages);
    followPager();
    return true;
}

// Must run after m_listPanel is replaced: the old registrations are dropped and the new ones
// accept only the new panel as sender.
void RankUI::followPager() {
    centre()->removeObserver(this, PRE_CLICK);
    centre()->removeObserver(this, NEXT_CLICK);
    centre()->addObserver(this, engine::callfuncO(&RankUI::prePageFunc), PRE_CLICK, m_listPanel);
    centre()->addObserver(this, engine::callfuncO(&RankUI::nextPageFunc), NEXT_CLICK, m_listPanel);
}
