/*
 * Asks the server who holds a fragment and turns the reply into scrolling rows. refreshList just
 * sends the request; the display changes in onReply, which tears down the old rows and then builds
 * new ones, shows an error message or leaves the list empty.
 */
#include "pvp_social/DuoJingListUI.h"

#include "core/RootServices.h"
#include "core/TextManager.h"
#include "data/UserRankInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/DuelRequests.h"
#include "pvp_social/DuoJingListItemUi.h"
#include "ui/List.h"
#include "ui/MainGuide.h"

namespace {
constexpr int kGuideNobody = 1513;
constexpr float kListX = 5;
}  // namespace

DuoJingListUI* DuoJingListUI::create() { return finishCreate(new DuoJingListUI()); }

void DuoJingListUI::wqviewinit() { SetRealSize(engine::Size{kListWidth, kListHeight}); }

void DuoJingListUI::refreshList(int bookId, int part) {
    duel_rules::send(FormationOperateReq::GETPVPFORMATION_DUOJING,
                     engine::Array::createWith({engine::Integer::create(bookId), engine::Integer::create(part)}), this,
                     engine::callfuncO(&DuoJingListUI::onReply));
}

void DuoJingListUI::onReply(engine::Object* data) {
    engine::RetainGuard keep(this);
    // The old list goes before the reply is checked, so a failed or empty reply leaves no earlier
    // holders on screen. The pointer is cleared because the removal may free the list.
    if (m_list) {
        m_list->removeFromParentAndCleanup(true);
        m_list = nullptr;
    }
    m_rows.reset();
    const ReplyReader reply(data, FormationOperateReq::GETPVPFORMATION_DUOJING);
    if (!reply.succeeded()) {
        RootServices::floatingMsg(TextManager::getInstance()->getTextByTid(ERROR_TID));
        return;
    }
    engine::Array* records = duel_rules::opponentsOf(data, FormationOperateReq::GETPVPFORMATION_DUOJING);
    MainGuide* guide = MainGuide::current();
    if (records->count() == 0) {
        // Without holders there is no row to tap, so the guide jumps to a fixed step instead of
        // being triggered.
        if (guide) guide->JumpTo(kGuideNobody);
        return;
    }
    engine::Array* rows = engine::Array::create();
    for (std::size_t i = 0; i < records->count(); ++i)
        rows->add(DuoJingListItemUi::create(engine::as<UserRankInfo>(records->objectAt(i))));
    m_rows.reset(rows);
    m_list = List::create(rows, static_cast<int>(kListWidth), static_cast<int>(kListHeight), 0, 0,
                          engine::Size{kListWidth, kCellHeight}, nullptr, nullptr, false, true);
    m_list->setxas3(kListX);
    m_list->setyas3(0);
    addChild(m_list);
    if (guide) guide->todoTrigger();
}
