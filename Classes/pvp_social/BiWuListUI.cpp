/*
 * Requests opponents from the server and rebuilds the scrolling list from each reply. The duel
 * list, the nemesis list and the name search differ only in the request: their replies meet in
 * onListReply, which shows the result and then announces that the screen is ready. The records,
 * the row array and the list widget are replaced together, so row pointers taken earlier should
 * not be kept across a reply.
 */
#include "pvp_social/BiWuListUI.h"

#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserRankInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/BiWuListItemUI.h"
#include "pvp_social/BiWuUI.h"
#include "pvp_social/DuelRequests.h"
#include "ui/List.h"
#include "ui/MainGuide.h"

namespace {
constexpr int kGuideList = 1301;
constexpr float kListX = 5;
}  // namespace

BiWuListUI* BiWuListUI::create() { return finishCreate(new BiWuListUI()); }

BiWuListUI::~BiWuListUI() = default;

void BiWuListUI::wqviewinit() {
    SetRealSize(engine::Size{kListWidth, kListHeight});
    // This request alone uses onFirstListReply, so LIST_OK follows the opening load and not later
    // refreshes or searches.
    duel_rules::send(FormationOperateReq::GETPVPFORMATION, nullptr, this,
                     engine::callfuncO(&BiWuListUI::onFirstListReply));
}

void BiWuListUI::refreshBiWuList() {
    duel_rules::send(FormationOperateReq::GETPVPFORMATION, nullptr, this, engine::callfuncO(&BiWuListUI::onListReply));
}

void BiWuListUI::refreshSuDiList() {
    duel_rules::send(BiWuReq::GET_SUDI, nullptr, this, engine::callfuncO(&BiWuListUI::onListReply));
}

void BiWuListUI::search(const std::string& name) {
    duel_rules::send(BiWuReq::SEARCH, engine::Array::createWith({engine::String::create(name)}), this,
                     engine::callfuncO(&BiWuListUI::onListReply));
}

// Walks the rows in order and compares field 0 of each record. It gives null before the first
// reply, after a failed or empty one, or when the player is not listed.
BiWuListItemUI* BiWuListUI::getItemByUid(int playerId) const {
    if (!m_rows) return nullptr;
    for (std::size_t i = 0; i < m_rows->count(); ++i) {
        auto* row = dynamic_cast<BiWuListItemUI*>(m_rows->objectAt(i));
        if (row && row->getRecord()->getInt(0) == playerId) return row;
    }
    return nullptr;
}

// Takes the widget off the stage before letting go of the rows and records behind it. m_list is a
// plain pointer, so it is cleared at once to keep getList() from returning a removed widget.
void BiWuListUI::dropRows() {
    if (m_list) {
        m_list->removeFromParentAndCleanup(true);
        m_list = nullptr;
    }
    m_rows.reset();
    m_records.reset();
}

void BiWuListUI::showReply(engine::Object* data) {
    engine::RetainGuard keep(this);
    // The old rows go before the reply is examined, so a failed request leaves an empty area with
    // a message, not the previous opponents.
    dropRows();
    ReplyReader reply(data, "duel list");
    if (!reply.succeeded()) {
        RootServices::floatingMsg(TextManager::getInstance()->getTextByTid(ERROR_TID));
        return;
    }
    m_records.reset(duel_rules::opponentsOf(data, "duel list"));
    // With no opponents no widget is made, and m_rows and m_list stay null, but the guide step
    // below still runs. After a failure it does not.
    if (m_records->count() > 0) {
        engine::Array* rows = engine::Array::create();
        for (std::size_t i = 0; i < m_records->count(); ++i)
            rows->add(BiWuListItemUI::create(engine::as<UserRankInfo>(m_records->objectAt(i))));
        m_rows.reset(rows);
        // The window is 470 high and a cell 140, so three rows fit whole (420) and 50 of a fourth
        // shows.
        m_list = List::create(rows, static_cast<int>(kListWidth), static_cast<int>(kListHeight), 0, 0,
                              engine::Size{kListWidth, kCellHeight}, nullptr, nullptr, false, true);
        m_list->setxas3(kListX);
        m_list->setyas3(0);
        addChild(m_list);
    }
    if (MainGuide* guide = MainGuide::current()) guide->addGuide(kGuideList);
}

void BiWuListUI::onListReply(engine::Object* data) {
    engine::RetainGuard keep(this);
    showReply(data);
    // Posted after showReply, so listeners already find the new rows. A failed reply only returns
    // early from showReply and still reaches this line.
    WQEvent::dispatchEvent(WQEvent::create(BiWuUI::BiWuInitOKEvent));
}

void BiWuListUI::onFirstListReply(engine::Object* data) {
    // The ready event goes out inside onListReply and a listener may drop this layer, so the guard
    // must span both posts.
    engine::RetainGuard keep(this);
    onListReply(data);
    WQEvent::dispatchEvent(WQEvent::create(LIST_OK, engine::Array::create()));
}
