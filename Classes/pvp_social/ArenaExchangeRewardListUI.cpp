/*
 * Sells rewards for arena points, with one row per entry of the reward table. A press on a row
 * checks the price and opens the count dialog; the chosen count goes out as an EXCHANGE event
 * together with the row's table entry. The screen observes that event, checks the bag once more
 * and sends the request. Its reply brings the rewards and a new arena record, which are credited
 * to the user in GlobalData before the points line is written again. Rows never talk to the server
 * themselves.
 */
#include "pvp_social/ArenaExchangeRewardListUI.h"

#include <string>

#include "core/ArrayUtils.h"
#include "core/ErrorStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/WQEvent.h"
#include "data/SysArenaExchangeRewardInfo.h"
#include "data/UserArenaRankInfo.h"
#include "data/UserData.h"
#include "data/UserResourceExchangeInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/ArenaText.h"
#include "ui/List.h"
#include "ui/MainDialog.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

using arena_text::text;

namespace {
constexpr int kPrestige = 33;
// Number of the error string shown when the bag is full.
constexpr int kNoBagSpace = 40;
constexpr int kShortOfPrestige = 30004;
// Reply kinds: with 25 only the first record of the reward array is given, with 30 each record in
// it.
constexpr int kSingleKind = 25;
constexpr int kListKind = 30;
constexpr engine::Color3B kBrown{69, 20, 0};

// Without a user or an arena record the points count as 0, so a row with a price above 0 is
// refused.
int prestige() {
    const UserArenaRankInfo* arena = GlobalData::user ? GlobalData::user->getUserArenaRankInfo() : nullptr;
    return arena ? arena->getArenaPoints() : 0;
}

/// Applies one reward record and adds its lines to `summary`; false when it is no record.
bool give(engine::Object* packet, engine::Array* summary) {
    // Without a user there is nobody to credit, so that case reports false as well and leaves
    // `summary` untouched.
    if (!engine::as<engine::Array>(packet) || !GlobalData::user) return false;
    UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
    change->loadFromPack(packet);
    GlobalData::user->giveReward(change);
    // The lines of all records gather in one summary, so a reply with several rewards ends in a
    // single message.
    ArrayUtils::mergeUserResourceDataArray(summary, change->makeUserResourceData());
    return true;
}
}  // namespace

// --- a row -------------------------------------------------------------------------------------

ArenaExchangeRewardItem* ArenaExchangeRewardItem::create() { return finishCreate(new ArenaExchangeRewardItem()); }

// Can be called again on the same row: the old children are removed first, and m_button is cleared
// because it was one of them. A null entry leaves the row empty, and the handlers then do nothing.
void ArenaExchangeRewardItem::setrewardInfo(SysArenaExchangeRewardInfo* row) {
    m_row = row;
    removeAllChildrenWithCleanup(true);
    m_button = nullptr;
    if (!row) return;
    createBG(WIDTH, HEIGHT);
    addChild(arena_text::label(320, 30, row->getName(), 24, kBrown, 140, 24), 1);
    addChild(arena_text::label(320, 30, text("tqd_399") + std::to_string(row->getCost()), 24, kBrown, 140, 68), 1);
    addChild(arena_text::label(500, 30, row->getDec(), 16, kBrown, 140, 110), 1);
    m_button = WQButton::create("btn_exchange_0.png");
    m_button->setName("exchange_" + std::to_string(row->getId()));
    m_button->setxas3(445);
    m_button->setyas3(40);
    m_button->setOnlyWhereShown(true);
    m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&ArenaExchangeRewardItem::onButton),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button, 1);
    // The icon name decides which sheet is loaded: a name containing "hero" anywhere takes
    // "heroicon", one such as "gold" takes "othericon". The picture itself is added in
    // onIconSheet, once the sheet has been loaded.
    const bool hero = row->getIconId().find("hero") != std::string::npos;
    ResLoader::create()->load(hero ? "heroicon" : "othericon", this,
                              engine::callfuncO(&ArenaExchangeRewardItem::onIconSheet));
}

void ArenaExchangeRewardItem::onIconSheet(engine::Object* /*path*/) {
    // The row may have been emptied between the request for the sheet and this call.
    if (!m_row) return;
    // The table's icon names a frame; nothing else is looked up from it.
    if (WQImage* icon = WQImage::createWithTexture(m_row->getIconId())) {
        icon->setwidth(100);
        icon->setheight(100);
        icon->setxas3(16);
        icon->setyas3(30);
        addChild(icon, 1);
    }
    // Same place as the icon but one layer higher, so the frame's border lies over the picture. It
    // is added even when the icon's frame is not found.
    if (WQImage* frame = WQImage::create("hero_icon_bg_3.png")) {
        frame->setxas3(16);
        frame->setyas3(30);
        addChild(frame, 2);
    }
}

// Only cards need room in the bag; other types pass with any count. It shows the refusal itself,
// so callers just return on false. Without a user a card is refused too.
bool ArenaExchangeRewardItem::bagTakes(const SysArenaExchangeRewardInfo* row, int count) {
    if (!row || row->getType() != CARD_TYPE) return true;
    if (GlobalData::user && GlobalData::user->checkBeibaoEnough(count)) return true;
    arena_text::floatText(ErrorStringUtil::getErrorString(kNoBagSpace));
    return false;
}

void ArenaExchangeRewardItem::onButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    if (!m_row) return;
    // The count is not chosen yet, so only the price of one piece is tested: at a cost of 50, 49
    // points are refused and 50 open the dialog. A total beyond the user's points is left to the
    // server, which answers with kShortOfPrestige.
    if (prestige() < m_row->getCost()) return arena_text::floatText(text("tqd_400"));
    if (MainDialog* dialogs = RootServices::dialogHub())
        dialogs->showBuyItemDialog(this, kPrestige, m_row->getCost(), 1,
                                   engine::callfuncO(&ArenaExchangeRewardItem::onCount));
}

// Slot 0 of the answer must be 0 and slot 2 holds the count, so 0 and 3 there ask for three
// pieces. The defaults are chosen to refuse: a missing slot 0 reads as 1, a missing count as 0.
void ArenaExchangeRewardItem::onCount(engine::Object* answer) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(answer, "exchange count");
    if (reply.intAt(0, 1) != 0 || !m_row) return;
    const int count = reply.intAt(2, 0);
    if (count < 1 || !bagTakes(m_row, count)) return;
    WQEvent::dispatchEvent(WQEvent::create(
        EXCHANGE, engine::Array::createWith({static_cast<engine::Object*>(m_row), engine::Integer::create(count)})));
}

// --- the screen --------------------------------------------------------------------------------

ArenaExchangeRewardListUI* ArenaExchangeRewardListUI::create() { return finishCreate(new ArenaExchangeRewardListUI()); }

// The observer is registered in wqviewinit for the screen's whole life; left in place, the center
// would call a destroyed object on the next EXCHANGE.
ArenaExchangeRewardListUI::~ArenaExchangeRewardListUI() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

void ArenaExchangeRewardListUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    showBackBar("duihuan");
    engine::NotificationCenter::getInstance()->addObserver(
        this, engine::callfuncO(&ArenaExchangeRewardListUI::onExchange), ArenaExchangeRewardItem::EXCHANGE);
}

// May run again on the same screen: the points label is kept and rewritten, while the old list is
// taken off and rows, content and list are built anew.
void ArenaExchangeRewardListUI::initshow() {
    if (!m_prestige) {
        m_prestige = arena_text::label(400, 40, "", 24, TextFieldManager::WHITE_TEXT_COLOR, 40, 95);
        addChild(m_prestige, 1);
    }
    refreshPopularity();
    if (m_list) m_list->removeFromParentAndCleanup(true);
    // The new arrays replace the retained ones of the previous run, so m_rows holds just the rows
    // now shown.
    m_rows.reset(engine::Array::create());
    m_content.reset(WQLayer::create());
    float y = 0;
    if (const engine::Dictionary* table = SysDataConfig::getSysArenaExchangeRewards())
        for (const auto& entry : *table) {
            auto* row = engine::as<SysArenaExchangeRewardInfo>(entry.value);
            // An entry of another type is passed over before y moves on, so it leaves no gap in
            // the list.
            if (!row) continue;
            ArenaExchangeRewardItem* item = ArenaExchangeRewardItem::create();
            item->setxas3(0);
            item->setyas3(y);
            item->setrewardInfo(row);
            m_content->addChild(item);
            m_rows->add(item);
            y += ArenaExchangeRewardItem::HEIGHT + 5;
        }
    // Takes off the gap after the last row: three rows of height h bring y to 3h + 15 and give a
    // content height of 3h + 10. An empty table gives 0 rather than -5.
    const float height = y > 0 ? y - 5 : 0;
    m_list = List::create(m_content.get(), ArenaExchangeRewardItem::WIDTH, 650, 0, 0,
                          engine::Size{static_cast<float>(ArenaExchangeRewardItem::WIDTH), height}, nullptr, nullptr,
                          false, true);
    m_list->setxas3(5);
    m_list->setyas3(130);
    addChild(m_list);
}

void ArenaExchangeRewardListUI::refreshPopularity() {
    // The label is made in initshow; a call before that has nothing to write to.
    if (m_prestige) m_prestige->setString(text("tqd_402") + std::to_string(prestige()));
}

// The event carries the table entry in slot 0 and the count in slot 1, as onCount puts them.
void ArenaExchangeRewardListUI::onExchange(engine::Object* event) {
    engine::RetainGuard keep(this);
    const auto* wq = dynamic_cast<WQEvent*>(event);
    engine::Array* data = wq ? wq->getData() : nullptr;
    auto* row = data && data->count() > 0 ? engine::as<SysArenaExchangeRewardInfo>(data->objectAt(0)) : nullptr;
    const ReplyReader values(data, ArenaExchangeRewardItem::EXCHANGE);
    // A missing count reads as 0 and is turned away below together with a missing row.
    const int count = values.intAt(1, 0);
    if (event) event->release();
    if (!row || count < 1 || !ArenaExchangeRewardItem::bagTakes(row, count)) return;
    CNetWorkManager* net = Global::getNetworkManager();
    if (!net) {
        engine::log("ArenaExchangeRewardListUI: no connection for %s", ArenaReq::EXCHANGE_REWARD);
        return;
    }
    // The server gets the entry's id and the count, in that order; price and points are not sent.
    net->getDataManager()->sendCmd(
        ArenaReq::EXCHANGE_REWARD,
        engine::Array::createWith({engine::Integer::create(row->getId()), engine::Integer::create(count)}), this,
        engine::callfuncO(&ArenaExchangeRewardListUI::onExchanged), kTimeout);
}

// Expects the kind in slot 1, the rewards in slot 2 and the new arena record in slot 3. Everything
// is checked before the first reward is given, so a broken reply changes nothing.
void ArenaExchangeRewardListUI::onExchanged(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, ArenaReq::EXCHANGE_REWARD);
    if (!reply.succeeded()) {
        arena_text::floatText(text(reply.code() == kShortOfPrestige ? "tqd_400" : "tqd_366"));
        return;
    }
    const int kind = reply.intAt(1, 0);
    const bool known = kind == kSingleKind || kind == kListKind;
    engine::Array* rewards = reply.arrayAt(2);
    // The order matters: a known kind without rewards is caught before count() is called on them.
    // Kind 25 also needs at least one record, while an empty list passes for kind 30. An unknown
    // kind passes without rewards; it gives nothing, but the arena record is still taken over.
    if (!reply.hasInt(1) || !reply.hasArray(3) || (known && !rewards) ||
        (kind == kSingleKind && rewards->count() == 0) || !GlobalData::user ||
        !GlobalData::user->getUserArenaRankInfo()) {
        engine::log("ArenaExchangeRewardListUI: %s reply lacks its parts; nothing applied", ArenaReq::EXCHANGE_REWARD);
        arena_text::floatText(text("tqd_366"));
        return;
    }
    engine::Array* summary = engine::Array::create();
    if (kind == kSingleKind) {
        give(rewards->objectAt(0), summary);
    } else if (kind == kListKind) {
        // One bad packet is logged and skipped, so the remaining rewards still reach the user.
        for (engine::Object* packet : *rewards)
            if (!give(packet, summary)) engine::log("ArenaExchangeRewardListUI: skipped a reward that is no record");
    }
    // Must come before refreshPopularity, which reads the points from this very record.
    GlobalData::user->getUserArenaRankInfo()->loadFromServerData(reply.at(3));
    refreshPopularity();
    arena_text::floatText(text("tqd_401") + ArrayUtils::mergeUserResourceDataString(summary));
}
