/*
 * Fills a paged list of couples and decides what the player may do with each. The first page takes
 * a chain of requests: the rows, then the player's partner id, which sets the role of the rows,
 * and for a player without a partner the poaching state. DATA_COMPLETE is posted at the end of
 * that chain. Later pages reuse the role and need one request. The list observes the pager's
 * notifications only while a pager exists, so each rebuild first stops observing and then starts
 * again.
 */
#include "pvp_social/QiangQinXiaLvListUI.h"

#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserXiaLvListDataInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/CouplesRules.h"
#include "pvp_social/DuelRequests.h"
#include "pvp_social/QiangQinBars.h"
#include "pvp_social/QiangQinWidgets.h"
#include "ui/ImageSlot.h"
#include "ui/List.h"
#include "ui/MainDialog.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
constexpr float kNameY = 127;
constexpr float kPlateY = 114;
constexpr float kNameWidth = 240;
const engine::Color3B kNameColour{255, 245, 206};
const engine::Color3B kLineColour{52, 13, 0};

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

using qiangqin_widgets::ownId;

WQLabel* label(float w, float h, const std::string& value, engine::Color3B colour) {
    WQLabel* l = TextFieldManager::createCommonText(w, h, value, TextFieldManager::DEFAULT_FONT, 20, colour);
    l->sethAlign(engine::TextHAlignment::Center);
    l->setvAlign(engine::TextVAlignment::Center);
    return l;
}

void post(const std::string& name, engine::Array* data) { WQEvent::dispatchEvent(WQEvent::create(name, data)); }

// Scope guard that releases the pager's event when onPager ends, so that the early return there
// does so as well.
struct EventDone {
    engine::Object* event;
    ~EventDone() {
        if (event) event->release();
    }
};

// Climbs to the outermost ancestor named QiangQinUI. A null node, or a node outside such a screen,
// gives null.
WQLayer* screenOf(engine::Node* node) {
    WQLayer* screen = nullptr;
    for (engine::Node* n = node ? node->getParent() : nullptr; n; n = n->getParent())
        if (n->getName() == "QiangQinUI") screen = dynamic_cast<WQLayer*>(n);
    return screen;
}
}  // namespace

// --- row ----------------------------------------------------------------------------------------

QiangQinXiaLvListItemUI* QiangQinXiaLvListItemUI::create(UserXiaLvListDataInfo* data, const std::string& role) {
    auto* row = new QiangQinXiaLvListItemUI();
    // A missing record becomes an empty one, as the row reads its data without checks.
    row->m_data.reset(data ? data : UserXiaLvListDataInfo::create());
    row->m_role = role;
    return finishCreate(row);
}

// The list moves its rows between cells as it scrolls (each move an exit and an entry): the
// handlers stay until the row is destroyed.
QiangQinXiaLvListItemUI::~QiangQinXiaLvListItemUI() {
    if (m_button)
        m_button->removeTargetWithActionForControlEvents(
            this, engine::controlSelector(&QiangQinXiaLvListItemUI::onButton), engine::ControlEvent::kTouchUpInside);
}

// Builds both partners, the two figures in the middle and the button. The role passed in is only a
// start value: for the player's own couple it turns into the view role here.
void QiangQinXiaLvListItemUI::wqviewinit() {
    SetRealSize(engine::Size{kWidth, kHeight});
    const UserXiaLvListDataInfo* d = m_data.get();
    if (WQScale9Image* bg = WQScale9Image::createScaleImage("scale_bg_6.png", kWidth, kHeight)) {
        bg->setxas3(0);
        bg->setyas3(0);
        addChild(bg);
    }

    // Describes one partner's half of the row, so that one loop can build both. icon is a value
    // already read, whereas portrait and name are text indices into the record.
    struct Side {
        ImageSlot** slot;
        int icon;
        std::size_t portrait;
        float headX;
        float plateX;
        float nameX;
        const char* tid;
        std::size_t name;
    };
    // The name boxes are wider than the plates so that a long name stays inside the row.
    for (const Side& s : {Side{&m_husbandHead, d->getInt(9), 16, 50, 0, 0, "tqd_648", 7},
                          Side{&m_wifeHead, d->getInt(13), 17, 450, 400, kWidth - kNameWidth, "tqd_647", 11}}) {
        ImageSlot* head = ImageSlot::create("hero_h_" + std::to_string(s.icon) + ".png", 0, d->getText(s.portrait));
        if (head) {
            head->setxas3(s.headX);
            head->setyas3(15);
            head->addTargetWithActionForControlEvents(this, engine::callfuncO(&QiangQinXiaLvListItemUI::onHead));
            addChild(head, 1);
        }
        *s.slot = head;
        if (WQImage* plate = WQImage::create("diban_moji.png")) {
            plate->setScale(0.8f);
            plate->setxas3(s.plateX);
            plate->setyas3(kPlateY);
            addChild(plate, 1);
        }
        WQLabel* name = label(kNameWidth, 35, text(s.tid) + d->getText(s.name), kNameColour);
        name->setxas3(s.nameX);
        name->setyas3(kNameY);
        addChild(name, 2);
    }

    WQLabel* luck = label(240, 30, text("tqd_687") + std::to_string(d->getInt(2)), kLineColour);
    luck->setxas3((kWidth - 240) / 2);
    luck->setyas3(20);
    addChild(luck, 2);

    const int self = ownId();
    // The check for 0 matters when no user data is loaded: without it a record with a player id of
    // 0 would pass as the player's own couple.
    const bool own = self != 0 && (d->getFirstPlayerId() == self || d->getSecondPlayerId() == self);
    // Building the own row also updates the luck kept in the user data. It happens only when the
    // page shown contains the player's couple.
    if (own && GlobalData::user) GlobalData::user->setPartnerLuck(d->getInt(2));
    // Poaching rows and the player's own couple show field 3 with the tqd_689 caption; other rows
    // show field 4 with tqd_690.
    const bool showSum = m_role == couples::ROLE_POACH || own;
    m_info =
        label(240, 30,
              showSum ? text("tqd_689") + std::to_string(d->getInt(3)) : text("tqd_690") + std::to_string(d->getInt(4)),
              kLineColour);
    m_info->setxas3((kWidth - 240) / 2);
    m_info->setyas3(50);
    addChild(m_info, 2);

    // Must come before the button is placed, since both its picture and its name follow the role.
    if (own) m_role = couples::ROLE_VIEW;
    const char* frame = m_role == couples::ROLE_POACH   ? "btn_waqiangjiao_0.png"
                        : m_role == couples::ROLE_SEIZE ? "btn_qiangshitou_0.png"
                                                        : "btn_chakan_0.png";
    placeButton(frame);
}

// Puts a new button in place of the current one, if there is one. The old handler is detached
// before the button leaves the row.
void QiangQinXiaLvListItemUI::placeButton(const std::string& frame) {
    if (m_button) {
        m_button->removeTargetWithActionForControlEvents(
            this, engine::controlSelector(&QiangQinXiaLvListItemUI::onButton), engine::ControlEvent::kTouchUpInside);
        m_button->removeFromParentAndCleanup(true);
    }
    m_button = WQButton::create(frame);
    // The name joins the role and the second player's id: for id 42 it is chakan_42 in the view
    // role and xialv_42 in the other roles.
    m_button->setName(std::string(m_role == couples::ROLE_VIEW ? "chakan_" : "xialv_") +
                      std::to_string(m_data->getSecondPlayerId()));
    m_button->setxas3((kWidth - m_button->getwidth()) / 2);
    m_button->setyas3(kHeight - 10 - m_button->getheight());
    m_button->setOnlyWhereShown(true);
    m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinXiaLvListItemUI::onButton),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button, 3);
}

// Switches the row to the view role and replaces its button. Before the button exists, only the
// flag is stored.
void QiangQinXiaLvListItemUI::setwaqiangjiaozhong(bool flag) {
    m_poached = flag;
    if (!m_button) return;
    m_role = couples::ROLE_VIEW;
    placeButton("btn_chakan_0.png");
}

// Reads the role at the moment of the tap, so the same handler stays right after the row has
// changed its role. Every event carries the couple's record.
void QiangQinXiaLvListItemUI::onButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    engine::Array* payload = engine::Array::createWith({m_data.get()});
    if (m_role == couples::ROLE_SEIZE)
        post(QIANGXINSHI, payload);
    else if (m_role == couples::ROLE_VIEW)
        post(CHAKAN, payload);
    else if (m_role == couples::ROLE_POACH)
        post(WAQIANGJIAO, payload);
}

void QiangQinXiaLvListItemUI::onHead(engine::Object* sender) {
    // The second player is the wife and the first the husband, so a sender other than the wife's
    // head opens the husband's details.
    const int id = sender == m_wifeHead ? m_data->getSecondPlayerId() : m_data->getFirstPlayerId();
    if (MainDialog* hub = MainDialog::current())
        hub->showZhujiaoInfoDlgUI(id, nullptr, nullptr, nullptr, screenOf(this));
}

// --- list ---------------------------------------------------------------------------------------

QiangQinXiaLvListUI* QiangQinXiaLvListUI::create() { return finishCreate(new QiangQinXiaLvListUI()); }

// Stops observing here too, so that no page notification reaches a destroyed list.
QiangQinXiaLvListUI::~QiangQinXiaLvListUI() { stopObservingPager(); }

void QiangQinXiaLvListUI::wqviewinit() {
    SetRealSize(engine::Size{kListWidth, kListHeight});
    refresh();
}

// Starts over at page 1; pages are counted from 1, not 0. Going through onFirstPage also asks for
// the partner again, so the roles are fresh.
void QiangQinXiaLvListUI::refresh() {
    m_page = 1;
    sendFirstPage(QiangQinReq::GET_XIALV_LIST_DATA, engine::Array::createWith({engine::Integer::create(1)}));
}

// A search result takes the same way as a first page, including the partner and poaching requests.
void QiangQinXiaLvListUI::search(const std::string& name) {
    sendFirstPage(QiangQinReq::SEARCH_XIALV, engine::Array::createWith({engine::String::create(name)}));
}

void QiangQinXiaLvListUI::sendFirstPage(const char* command, engine::Array* params) {
    duel_rules::send(command, params, this, engine::callfuncO(&QiangQinXiaLvListUI::onFirstPage));
}

// The flag makes repeated calls harmless: build, onFirstPage and the destructor can call it
// without knowing whether a pager is being observed.
void QiangQinXiaLvListUI::stopObservingPager() {
    if (!m_observingPager) return;
    engine::NotificationCenter::getInstance()->removeObserver(this, QiangQinShowMoreUI::FAN_YE);
    m_observingPager = false;
}

void QiangQinXiaLvListUI::onFirstPage(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::GET_XIALV_LIST_DATA);
    // An empty reply is accepted as a list without couples, but a first entry that is no array is
    // rejected. On rejection the chain ends here, the shown list stays and DATA_COMPLETE is not
    // posted.
    if (!reply.valid() || (reply.size() > 0 && !reply.hasArray(0))) {
        engine::log("couples: page 1 reply without its rows, list kept");
        return;
    }
    m_reply.reset(reply.size() > 0 ? reply.arrayAt(0) : engine::Array::create());
    // A reply without a second entry counts as one page.
    m_totalPages = reply.size() < 2 ? 1 : reply.intAt(1, 1);
    m_firstRows.reset(engine::Array::create());
    // A page with fewer rows than kPageSize is taken as the last. A page that is exactly full
    // still allows a step forward, and an empty reply then ends the paging.
    m_lastPage = m_reply->count() < static_cast<std::size_t>(couples::kPageSize);
    stopObservingPager();
    if (m_list) m_list->removeFromParentAndCleanup(true);
    m_list = nullptr;
    m_pager = nullptr;
    m_shownRows.reset(engine::Array::create());
    // The rows are not built yet, because their role depends on the partner id in the next reply.
    duel_rules::send(QiangQinReq::GET_XIALV, engine::Array::create(), this,
                     engine::callfuncO(&QiangQinXiaLvListUI::onPartner));
}

// Settles the role for the whole list and builds the first page with it. Only then does it post
// completion or go on to the poaching state.
void QiangQinXiaLvListUI::onPartner(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::GET_XIALV);
    int partner = 0;
    // An entry that is no number leaves the stored partner id in force. A reply without entries is
    // different: it gives 0, no partner.
    if (reply.size() > 0 && !reply.hasInt(0)) {
        engine::log("couples: %s reply without its partner id, partner kept", QiangQinReq::GET_XIALV);
        partner = GlobalData::user ? GlobalData::user->getPartnerId() : 0;
    } else {
        partner = reply.intAt(0, 0);
    }
    if (GlobalData::user) GlobalData::user->setPartnerId(partner);
    // A player with partner id 57 gets the seize role and one with 0 the poach role. Later pages
    // are built with the same value.
    m_role = partner > 0 ? couples::ROLE_SEIZE : couples::ROLE_POACH;
    // With no couples no list and no pager are built, so the area stays empty after the old list
    // was removed.
    if (m_reply && m_reply->count() > 0)
        build(m_reply.get(), text("tqd_691") + std::to_string(m_totalPages) + text("tqd_692"), true);
    // Only a player without a partner can be in a poaching that needs marking, so DATA_COMPLETE
    // waits for that answer. In the seize role it is posted at once.
    if (m_role == couples::ROLE_POACH) {
        duel_rules::send(QiangQinReq::GET_WAQIANGJIAO_STATE, engine::Array::create(), this,
                         engine::callfuncO(&QiangQinXiaLvListUI::onPoachingState));
        return;
    }
    post(DATA_COMPLETE, engine::Array::create());
}

// Marks the couple the player is already poaching, if it is on the first page, and completes the
// chain in any case.
void QiangQinXiaLvListUI::onPoachingState(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::GET_WAQIANGJIAO_STATE);
    m_poachedId = reply.intAt(0, 0);
    if (m_poachedId > 0 && m_firstRows) {
        // Looks through the first page's rows and not the shown ones, because the pager already
        // works while this reply is on its way.
        for (std::size_t i = 0; i < m_firstRows->count(); ++i) {
            auto* row = dynamic_cast<QiangQinXiaLvListItemUI*>(m_firstRows->objectAt(i));
            if (!row || row->getData()->getSecondPlayerId() != m_poachedId) continue;
            row->setwaqiangjiaozhong(true);
            // Posted only when the row was found, and before DATA_COMPLETE, so listeners know of
            // the running poaching by the time the list is reported ready.
            post(WANJIA_CANYUZHONG, engine::Array::create());
            break;
        }
    }
    post(DATA_COMPLETE, engine::Array::create());
}

// Replaces the shown list with rows for the given records and a pager below them. m_role must be
// settled before, since each row takes it at creation. keepAsFirst is true only for the first
// page, whose rows onPoachingState searches later.
void QiangQinXiaLvListUI::build(engine::Array* rows, const std::string& caption, bool keepAsFirst) {
    stopObservingPager();
    if (m_list) m_list->removeFromParentAndCleanup(true);
    m_list = nullptr;
    m_pager = nullptr;
    m_caption = caption;
    // Two arrays, because getters and searches want the couples alone while the list also scrolls
    // the pager: ten couples make ten shown rows and eleven cells.
    engine::Array* shown = engine::Array::create();
    engine::Array* cells = engine::Array::create();
    for (std::size_t i = 0; i < rows->count(); ++i) {
        if (!engine::as<engine::Array>(rows->objectAt(i))) {
            engine::log("couples: couple %zu is no record, skipped", i);
            continue;
        }
        UserXiaLvListDataInfo* record = UserXiaLvListDataInfo::create();
        record->loadFromPack(rows->objectAt(i));
        QiangQinXiaLvListItemUI* row = QiangQinXiaLvListItemUI::create(record, m_role);
        shown->add(row);
        cells->add(row);
    }
    // The pager is the list's last cell, scrolled with the rows.
    WQLayer* pagerCell = WQLayer::create();
    // The pager sits in a cell of the full row step, so that it fits the list's even spacing
    // although it has its own height.
    pagerCell->SetRealSize(engine::Size{QiangQinXiaLvListItemUI::kWidth, kRowGap});
    m_pager = QiangQinShowMoreUI::create("scale_bg_6.png", caption, QiangQinXiaLvListItemUI::kWidth, kPagerHeight);
    m_pager->setxas3(0);
    m_pager->setyas3(0);
    pagerCell->addChild(m_pager);
    cells->add(pagerCell);
    // Paired with the flag below, which stopObservingPager relies on; the two have to change
    // together.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&QiangQinXiaLvListUI::onPager),
                                                           QiangQinShowMoreUI::FAN_YE);
    m_observingPager = true;
    m_list = List::create(cells, static_cast<int>(kListWidth), static_cast<int>(kListHeight), 0, 0,
                          engine::Size{kListWidth, kRowGap}, nullptr, nullptr, false, true);
    m_list->setxas3(0);
    m_list->setyas3(0);
    addChild(m_list);
    m_shownRows.reset(shown);
    if (keepAsFirst) m_firstRows.reset(shown);
}

// Reads the direction from the first entry of the event and asks for that page. An event without a
// readable word gives an empty direction, which still goes through pageAsked.
void QiangQinXiaLvListUI::onPager(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    const auto* posted = dynamic_cast<WQEvent*>(event);
    engine::Array* data = posted ? posted->getData() : nullptr;
    const auto* word = data && data->count() > 0 ? engine::as<engine::String>(data->objectAt(0)) : nullptr;
    const std::string direction = word ? word->getString() : std::string();
    const int page = couples::pageAsked(direction, m_page, m_lastPage);
    // 0 means there is no page that way. The player gets one message for going back and another
    // for everything else, and no request is sent.
    if (page == 0) {
        RootServices::floatingMsg(text(direction == "pre" ? "tqd_693" : "tqd_694"));
        return;
    }
    loadPage(page);
}

void QiangQinXiaLvListUI::loadPage(int page) {
    // Kept apart from m_page until the reply brings rows. If page 3 is asked from page 2 and comes
    // back empty, m_page is still 2 and the next step starts from there.
    m_pageAsked = page;
    duel_rules::send(QiangQinReq::GET_XIALV_LIST_DATA, engine::Array::createWith({engine::Integer::create(page)}), this,
                     engine::callfuncO(&QiangQinXiaLvListUI::onLaterPage));
}

// Shows a page reached through the pager. Page number, total and last-page mark change only once
// the rows are known to be there, so they keep matching the list on screen.
void QiangQinXiaLvListUI::onLaterPage(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::GET_XIALV_LIST_DATA);
    engine::Array* rows = reply.arrayAt(0);
    if (reply.size() > 0 && !reply.hasArray(0)) engine::log("couples: page %d reply without its rows", m_pageAsked);
    // The page shown stays, whichever way the player paged.
    if (!rows || rows->count() == 0 || m_pageAsked < 1) {
        RootServices::floatingMsg(text("tqd_694"));
        return;
    }
    m_page = m_pageAsked;
    m_totalPages = reply.intAt(1, 0);
    m_lastPage = rows->count() < static_cast<std::size_t>(couples::kPageSize);
    // Retains the new rows before build reads them and lets go of the page before.
    m_reply.reset(rows);
    // The caption reads like 3/12 between its two texts. Passing false leaves m_firstRows with the
    // rows of the first page.
    build(rows, text("tqd_319") + std::to_string(m_page) + "/" + std::to_string(m_totalPages) + text("tqd_692"), false);
}
