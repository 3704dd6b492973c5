/*
 * Runs the tower screen with its two tabs, the single towers and the team tower. A button press or
 * a notification becomes a server command through send; its reply handler checks the code and the
 * shape, updates the user data or the held teams, and then redraws. The tab index and the subview
 * flag together select one of four views (tower list, layers of one tower, team layers, hall), and
 * showSlotView sets the controls to match, so both must be set before a redraw. The current tower
 * and floor must likewise be set before the layer rows are loaded, since the loader is given both.
 */
#include "pve/ChuangGuanUI.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/CStringUtil.h"
#include "core/ErrorStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/events/ChuangGuanEvent.h"
#include "data/SysTowerInfo.h"
#include "data/SysTowerLayerInfo.h"
#include "data/UserBookPartData.h"
#include "data/UserBookpartInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardGenerator.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserTowerData.h"
#include "data/UserTowerInfo.h"
#include "data/UserTowerLimitInfo.h"
#include "data/ZuduiTeam.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/ChuangGuanDataLoader.h"
#include "managers/SysDataConfig.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pve/SingleFloorListUI.h"
#include "pve/SingleLayerSlot.h"
#include "pve/SingleTowerSlot.h"
#include "pve/TowerLinks.h"
#include "pve/TowerRules.h"
#include "pve/TowerText.h"
#include "pve/ZuduiTeamSlot.h"
#include "pve/ZuduiTowerSlot.h"
#include "ui/List.h"
#include "ui/MainDialog.h"
#include "ui/PageSplitUI.h"
#include "ui/TabButton.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
using Names = ChuangGuanHandlerNames;
using tower_text::text;

// A tab type, compared with the entries of CHUANGGUAN_TABBTNS and with the tab type of a tower
// row. It is not comparable with m_tab, which is an index into that array.
constexpr int kSingleTab = 1;
constexpr int kTowerFight = 2;
// Error code raised locally by resetTower, without asking the server, when the used resets have
// reached the allowance.
constexpr int kNoResetsLeft = 24;
// Key under which resetTower reads the balance that has to cover the reset price.
constexpr int kIngots = 2;
constexpr float kTabX[] = {20, 140};
constexpr float kTabY = 95;
constexpr float kListX = 10;
constexpr float kListY = 230;
constexpr float kFloorListY = 160;
constexpr const char* kResetName = "chongzhi";
constexpr const char* kCreateName = "chuangjian";
constexpr const char* kReturnName = "fanhui";
constexpr int kBattleWin = 1;
constexpr int kTeamsPerPage = 10;
// Vertical layout of the hall: the first team row sits here, below the head row. The player's own
// team takes kOwnTeamStep and the others kTeamStep, so with an own team the next rows start at 242
// + 260 = 502 and 502 + 162 = 664.
constexpr float kHallFirstTeamY = 242;
constexpr float kOwnTeamStep = 260;
constexpr float kTeamStep = 162;
constexpr int kTeamAdded = 0;  // "zuduiTeamnumChangeNotify" [0, team] or [1, team id]

UserData* user() { return GlobalData::user; }

// The helpers pass a missing user on as null, so a caller has to test the result before using it.
UserTowerData* towers() { return user() ? user()->getUserTowerData() : nullptr; }

UserTowerLimitInfo* limits() { return towers() ? towers()->getTowerLimitInfo() : nullptr; }

// Shows refusals of the single-tower commands; the team commands use floatTeamError, which goes
// through another message call.
void floatError(int code) { tower_text::floatText(ErrorStringUtil::getErrorString(code)); }

/// The team commands' refusals.
void floatTeamError(int code) { RootServices::floatingMsg(ErrorStringUtil::getErrorString(code)); }

// The membership flag lives in the user data, not in this screen. It blocks the way back and the
// single tab, and it hides the hall's create and return buttons, so handlers change it before they
// redraw.
void setTeamMember(bool member) {
    if (user()) user()->setTeamMember(member);
}

bool inTeam() { return user() && user()->isTeamMember(); }

// Gives null when the object is not a WQEvent. The array still belongs to the event, so it has to
// be copied if it must outlive the handler.
engine::Array* eventData(engine::Object* event) {
    const auto* wq = dynamic_cast<WQEvent*>(event);
    return wq ? wq->getData() : nullptr;
}

engine::Array* ints(std::initializer_list<int> values) {
    engine::Array* out = engine::Array::create();
    for (int v : values) out->add(engine::Integer::create(v));
    return out;
}

/// Element 0 of an event's array as an int, or `fallback`.
int firstInt(engine::Object* event, std::size_t i = 0, int fallback = 0) {
    // Despite its name this reads element i. A foreign event, a missing or too short array and an
    // element that is not an Integer all end in the fallback.
    const auto* wq = dynamic_cast<WQEvent*>(event);
    engine::Array* data = wq ? wq->getData() : nullptr;
    if (!data || data->count() <= i) return fallback;
    const auto* value = engine::as<engine::Integer>(data->objectAt(i));
    return value ? value->getValue() : fallback;
}

/// Releases the reference an observer receives.
struct EventDone {
    // May be null. The handlers declare EventDone before anything else, so the event is released
    // last and on early returns too; data borrowed from the event stays valid until then.
    engine::Object* event;
    ~EventDone() {
        if (event) event->release();
    }
};

// Ignores a packet that is not an array, so callers may pass an optional reply element straight
// in.
void applyChange(engine::Object* packet) {
    if (!user() || !engine::as<engine::Array>(packet)) return;
    UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
    change->loadFromPack(packet);
    user()->exchangeResource(change);
}

/// Stores a tower record from a reply; the stored one (which rows may hold) or null.
UserTowerInfo* storeRecord(engine::Object* packet) {
    if (!towers() || !engine::as<engine::Array>(packet)) return nullptr;
    UserTowerInfo* record = UserTowerInfo::create();
    record->loadFromPacket(packet);
    towers()->putNewTowerInfo(record);
    // Read back by id, so the caller gets the object the store keeps for this tower and not
    // necessarily the one just filled.
    return towers()->getUserTowerInfo(record->getTowerId());
}
}  // namespace

// The team list is created before finishCreate, because the team handlers and showHall use m_teams
// without a null test.
ChuangGuanUI* ChuangGuanUI::create() {
    auto* screen = new ChuangGuanUI();
    screen->m_teams.reset(engine::Array::create());
    return finishCreate(screen);
}

// Observers go first, so no notification can reach a screen that is being destroyed. The release
// balances the retain taken in updateTowerSlotView. Leaving the hall is sent with post, since a
// reply could no longer be delivered to this object, and it is sent whether or not a hall was
// open.
ChuangGuanUI::~ChuangGuanUI() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::safeRelease(m_content);
    post(Names::ZUDUI_LEAVEHALL, engine::Array::create());
}

// Controls are built before observing and before the first request, because the handlers use the
// header and the buttons without null tests. Nothing is listed yet: onGetData draws the first view
// when the reply arrives.
void ChuangGuanUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    m_subview = false;
    showBackBar("label_chuangguan");
    buildControls();
    observe(true);
    send(Names::GET_CHUANGGUANDATA, engine::Array::create(), engine::callfuncO(&ChuangGuanUI::onGetData));
}

// Creates the controls that live as long as the screen. They are children of the screen and not of
// m_content, so rebuilding the list leaves them alone.
void ChuangGuanUI::buildControls() {
    // The name given here is what onButton compares to tell the three buttons apart. They start
    // hidden, and showSlotView reveals those that fit the view.
    auto makeButton = [this](const char* frame, const char* name, float x) {
        WQButton* button = WQButton::create(frame);
        button->setName(name);
        button->setScale(0.9f);
        button->setxas3(x);
        button->setyas3(105);
        button->setVisible(false);
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&ChuangGuanUI::onButton),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button, 2);
        return button;
    };
    // Reset and create share the position x = 365. This works because showSlotView shows the first
    // in the layer view and the second in the hall, never both.
    m_reset = makeButton("btn_chongzhi_small_0.png", kResetName, 365);
    m_create = makeButton("btn_chuangjian_small_0.png", kCreateName, 365);
    m_return = makeButton("btn_fanhui_green_0.png", kReturnName, 505);

    for (std::size_t i = 0; i < CHUANGGUAN_TABBTNS.size(); ++i) {
        std::vector<std::string> frames;
        std::vector<std::string> titles;
        CStringUtil::createTextureNameVector(frames, "tab_btn_", 1, 2);
        CStringUtil::createTextureNameVector(
            titles, CHUANGGUAN_TABBTNS[i] == kSingleTab ? "label_danren_" : "label_zudui_", 1, 2);
        TabButton* tab = TabButton::create();
        tab->setxas3(kTabX[i]);
        tab->setyas3(kTabY);
        tab->initView(frames, "", titles);
        tab->setName("tab_" + std::to_string(i));
        tab->addTargetWithActionForControlEvents(this, engine::controlSelector(&ChuangGuanUI::onTab),
                                                 engine::ControlEvent::kTouchUpInside);
        tab->setselected(static_cast<int>(i) == m_tab);
        addChild(tab);
        m_tabs[i] = tab;
    }
    if (WQImage* strip = WQImage::create("tabtitle.png")) {
        strip->setxas3(0);
        strip->setyas3(159);
        addChild(strip);
    }
    // Starts empty; showSlotView fills it with the single or the team counter and hides it in the
    // layer view, where the floor list is shown instead.
    m_header = TextFieldManager::createCommonText(640, 40, "", TextFieldManager::DEFAULT_FONT, 22,
                                                  TextFieldManager::WHITE_TEXT_COLOR);
    m_header->sethAlign(engine::TextHAlignment::Center);
    m_header->setvAlign(engine::TextVAlignment::Center);
    m_header->setxas3(0);
    m_header->setyas3(163);
    addChild(m_header, 1);
}

// Registers this screen for the events of its rows and for the server's team notifications. A
// handler added here receives a reference to its event and must start with EventDone, or the event
// leaks.
void ChuangGuanUI::observe(bool on) {
    auto* centre = engine::NotificationCenter::getInstance();
    if (!on) {
        centre->removeAllObservers(this);
        return;
    }
    centre->addObserver(this, engine::callfuncO(&ChuangGuanUI::onResetEvent), ChuangGuanEvent::RESET_SINGLETOWER);
    centre->addObserver(this, engine::callfuncO(&ChuangGuanUI::onLoginEvent), ChuangGuanEvent::LOGIN_SINGLETOWER);
    centre->addObserver(this, engine::callfuncO(&ChuangGuanUI::onFloorEvent), ChuangGuanEvent::GOTO_SELECTEDFLOOR);
    centre->addObserver(this, engine::callfuncO(&ChuangGuanUI::onStartEvent), ChuangGuanEvent::START_CHUANGGUAN);
    centre->addObserver(this, engine::callfuncO(&ChuangGuanUI::onLingquEvent), ChuangGuanEvent::CHUANGGUAN_LINGQU);
    centre->addObserver(this, engine::callfuncO(&ChuangGuanUI::onEnterHallEvent), ChuangGuanEvent::ENTER_ZUDUIHALL);
    centre->addObserver(this, engine::callfuncO(&ChuangGuanUI::onJiaruEvent), ChuangGuanEvent::ZUDUI_JIARU);
    centre->addObserver(this, engine::callfuncO(&ChuangGuanUI::onTirenEvent), ChuangGuanEvent::ZUDUI_TIREN);
    centre->addObserver(this, engine::callfuncO(&ChuangGuanUI::onLikaiEvent), ChuangGuanEvent::ZUDUI_LIKAI);
    centre->addObserver(this, engine::callfuncO(&ChuangGuanUI::onTiaozhanEvent), ChuangGuanEvent::ZUDUI_TIAOZHAN);
    centre->addObserver(this, engine::callfuncO(&ChuangGuanUI::onJiesanEvent), ChuangGuanEvent::ZUDUI_JIESAN);
    centre->addObserver(this, engine::callfuncO(&ChuangGuanUI::onMemChangeEvent), ChuangGuanEvent::ZUDUI_MEMCHANGE);
    centre->addObserver(this, engine::callfuncO(&ChuangGuanUI::onTirenNotifyEvent),
                        ChuangGuanEvent::ZUDUI_TIREN_NOTIFY);
    centre->addObserver(this, engine::callfuncO(&ChuangGuanUI::onTeamnumChangeEvent),
                        ChuangGuanEvent::ZUDUI_TEAMNUMCHANGE_NOTIFY);
    centre->addObserver(this, engine::callfuncO(&ChuangGuanUI::onKaishiNotifyEvent),
                        ChuangGuanEvent::ZUDUI_KAISHI_NOTIFY);
    centre->addObserver(this, engine::callfuncO(&ChuangGuanUI::onPageChangedEvent), PageSplitUI::PAGE_CHANGED);
}

// Detaches the tab buttons only. The notification observers are not touched here; the destructor
// removes them.
void ChuangGuanUI::onExit() {
    FullScreenUI::onExit();
    for (TabButton* tab : m_tabs)
        if (tab)
            tab->removeTargetWithActionForControlEvents(this, engine::controlSelector(&ChuangGuanUI::onTab),
                                                        engine::ControlEvent::kTouchUpInside);
}

// The reply goes to the selector on this screen. Without a connection the command is logged and
// dropped and the selector is not called, so the view stays as it was.
void ChuangGuanUI::send(const char* command, engine::Array* params, engine::SelCallFuncO selector) {
    CNetWorkManager* net = Global::getNetworkManager();
    if (!net) {
        engine::log("ChuangGuanUI: no connection for %s", command);
        return;
    }
    net->getDataManager()->sendCmd(command, params, this, selector, kTimeout);
}

// For commands whose reply nobody needs: target and selector are null, which also makes it usable
// from the destructor.
void ChuangGuanUI::post(const char* command, engine::Array* params) {
    CNetWorkManager* net = Global::getNetworkManager();
    if (!net) {
        engine::log("ChuangGuanUI: no connection for %s", command);
        return;
    }
    net->getDataManager()->sendCmd(command, params, nullptr, nullptr, kTimeout);
}

// Translates the tab index into its type, so the order of the tabs can change in
// CHUANGGUAN_TABBTNS without touching the callers.
bool ChuangGuanUI::singleTab() const { return CHUANGGUAN_TABBTNS[static_cast<std::size_t>(m_tab)] == kSingleTab; }

// --- tabs and views --------------------------------------------------------------------------

void ChuangGuanUI::onTab(engine::Object* sender, engine::ControlEvents /*event*/) {
    // Holds the screen for the length of the handler, since work started here may drop the last
    // outside reference to it. The other handlers do the same.
    engine::RetainGuard keep(this);
    for (int i = 0; i < 2; ++i)
        if (m_tabs[static_cast<std::size_t>(i)] == sender) selectTab(i);
}

// Tapping the tab already shown does nothing and so triggers no new request. A member of a team is
// refused the single tab and has to leave the team first.
void ChuangGuanUI::selectTab(int tab) {
    if (tab == m_tab || tab < 0 || tab > 1) return;
    if (CHUANGGUAN_TABBTNS[static_cast<std::size_t>(tab)] == kSingleTab && user() && user()->isTeamMember()) {
        tower_text::floatText(text("tqd_446"));
        return;
    }
    // The server is told that the hall is left when the single tab takes over; switching to the
    // team tab needs no such message.
    if (CHUANGGUAN_TABBTNS[static_cast<std::size_t>(tab)] == kSingleTab)
        post(Names::ZUDUI_LEAVEHALL, engine::Array::create());
    m_tab = tab;
    for (int i = 0; i < 2; ++i)
        if (TabButton* button = m_tabs[static_cast<std::size_t>(i)]) button->setselected(i == tab);
    // Cleared before the redraw, so a tab opens on its top list and not inside the other tab's
    // subview.
    m_subview = false;
    updateSlotView();
}

// Back has three outcomes: refused while the player is in a team, one step up from a subview, and
// otherwise the base class handling of the bar.
void ChuangGuanUI::onBackBarClicked(engine::Object* sender) {
    engine::RetainGuard keep(this);
    if (user() && user()->isTeamMember()) {
        tower_text::floatText(text("tqd_446"));
        return;
    }
    if (m_subview) {
        backFromSubview();
        return;
    }
    FullScreenUI::onBackBarClicked(sender);
}

// Tests the membership again because the return button calls it directly, without passing through
// onBackBarClicked.
void ChuangGuanUI::backFromSubview() {
    if (user() && user()->isTeamMember()) {
        tower_text::floatText(text("tqd_446"));
        return;
    }
    m_subview = false;
    if (!singleTab()) post(Names::ZUDUI_LEAVEHALL, engine::Array::create());
    updateSlotView();
}

// The team tab asks the server on each call, so its open flag and figures are current, and
// onZuduiInfo draws it. The single tab loads its tower rows once and afterwards reuses m_towers.
void ChuangGuanUI::updateSlotView() {
    if (!singleTab()) {
        send(Names::ZUDUI_GETINFO, engine::Array::create(), engine::callfuncO(&ChuangGuanUI::onZuduiInfo));
        return;
    }
    if (m_towers) {
        updateTowerSlotView();
        return;
    }
    ChuangGuanDataLoader::loadTowerInfos(this, ChuangGuanDataLoader::rowsCallback(&ChuangGuanUI::onTowerRows));
}

// Splits the tower table by tab type. The local pointer takes over the reference that comes with
// the array and drops it at the end; rows kept in the new array or in m_teamTower hold references
// of their own.
void ChuangGuanUI::onTowerRows(engine::Array* rows) {
    RetainPtr<engine::Array> own;
    own.adopt(rows);
    engine::Array* single = engine::Array::create();
    for (std::size_t i = 0; rows && i < rows->count(); ++i) {
        auto* row = engine::as<SysTowerInfo>(rows->objectAt(i));
        if (!row) continue;
        if (row->getTabtype() == kSingleTab)
            single->add(row);
        else
            m_teamTower.reset(row);
    }
    // Set even when no rows arrived: a list that is present but empty also tells updateSlotView
    // not to load again.
    m_towers.reset(single);
    updateTowerSlotView();
}

// Rebuilds list and content from scratch for the current tab and subview. The old list goes before
// its content is emptied and released, and the scroll position is lost with it.
void ChuangGuanUI::updateTowerSlotView() {
    if (m_list) m_list->removeFromParentAndCleanup(true);
    m_list = nullptr;
    if (m_content) {
        m_content->removeAllChildrenWithCleanup(true);
        m_content->release();
    }
    m_content = WQLayer::create();
    m_content->retain();  // the list lets go of its rows when it leaves the stage
    // Has to run between creating the content and creating the list: it adds its rows to
    // m_content, and the list needs the resulting height.
    const float height = showSlotView();
    m_list = List::create(m_content, static_cast<int>(kListWidth), static_cast<int>(kListHeight), 0, 0,
                          engine::Size{640, height}, nullptr, nullptr, false, true);
    m_list->setxas3(kListX);
    m_list->setyas3(kListY);
    addChild(m_list);
    // The layer view opens scrolled to the player's current layer; the other three views start at
    // the top.
    if (CHUANGGUAN_TABBTNS[static_cast<std::size_t>(m_tab)] == kSingleTab && m_subview) {
        const int rows = m_layers ? static_cast<int>(m_layers->count()) : 0;
        m_list->autoGo(tower_rules::layerOffset(kListHeight, rows, currentRecord()->getLayer()), false);
    }
}

// Also serves as the callback of the team prize dialog, hence the ignored argument. On the single
// tab it refills the same content and keeps the list. The height returned by showSlotView is
// dropped there, so this suits a refill with an unchanged number of rows; use updateTowerSlotView
// when the floor changes.
void ChuangGuanUI::refreshSlotView(engine::Object* /*object*/) {
    // Team rows refilled into the same list leave their buttons deaf to touches: a new list.
    if (!m_list || !m_content || !singleTab()) {
        updateTowerSlotView();
        return;
    }
    m_content->removeAllChildrenWithCleanup(true);
    showSlotView();
    m_list->refresh(nullptr, false);
}

// Never returns null. For a tower without a stored record it builds one from the packet [tower, 1,
// 1], for example [3, 1, 1] for tower 3, and keeps it in m_freshRecord until another tower needs
// one. That record is not put into the user data.
UserTowerInfo* ChuangGuanUI::currentRecord() {
    if (UserTowerInfo* record = towers() ? towers()->getUserTowerInfo(m_tower) : nullptr) return record;
    if (!m_freshRecord || m_freshRecord->getTowerId() != m_tower) {
        UserTowerInfo* fresh = UserTowerInfo::create();
        fresh->loadFromPacket(engine::Array::createWith(
            {engine::Integer::create(m_tower), engine::Integer::create(1), engine::Integer::create(1)}));
        m_freshRecord.reset(fresh);
    }
    return m_freshRecord.get();
}

// Ends in used/allowed, for example "1/3" after one of three resets. Without a user or limits it
// falls back to "0/1".
std::string ChuangGuanUI::singleHeader() const {
    const int used = limits() ? limits()->getSingleResetsUsed() : 0;
    const int allowed = user() ? user()->getTowerCanResetNum() : 1;
    return text("tqd_452") + std::to_string(used) + "/" + std::to_string(allowed);
}

// Fills m_content, which must exist and be empty, and switches buttons, header and floor list to
// the current view. Returns the height of the content for the list. Any new control has to be set
// in all branches, since the previous view may have left it visible.
float ChuangGuanUI::showSlotView() {
    int rows = 0;
    // Stacks rows without gaps in the numbering: skipped table entries do not count, so row n sits
    // at n times kRowStep.
    auto addRow = [this, &rows](WQLayer* row) {
        row->setxas3(0);
        row->setyas3(static_cast<float>(rows * tower_rules::kRowStep));
        m_content->addChild(row);
        ++rows;
    };
    const bool single = CHUANGGUAN_TABBTNS[static_cast<std::size_t>(m_tab)] == kSingleTab;
    m_create->setVisible(false);
    if (single && !m_subview) {
        m_return->setVisible(false);
        m_reset->setVisible(false);
        m_header->setString(singleHeader());
        m_header->setVisible(true);
        if (m_floorList) m_floorList->setVisible(false);
        for (std::size_t i = 0; m_towers && i < m_towers->count(); ++i) {
            auto* tower = engine::as<SysTowerInfo>(m_towers->objectAt(i));
            if (!tower) continue;
            // A tower the player has no record for gets a null record, so the slot has to cope
            // with that.
            addRow(SingleTowerSlot::create(tower, towers() ? towers()->getUserTowerInfo(tower->getId()) : nullptr));
        }
    } else if (single) {
        m_return->setVisible(true);
        m_reset->setVisible(true);
        m_header->setVisible(false);
        const int used = limits() ? limits()->getSingleResetsUsed() : 0;
        // Enabled while a reset is left: with 2 of 3 used it is on, with 3 of 3 it is off, and
        // without user data it stays off. resetTower repeats the test, as a reset event can also
        // come from elsewhere.
        m_reset->setEnable(user() && used < user()->getTowerCanResetNum());
        UserTowerInfo* record = currentRecord();
        // Created on first use and then kept as a child of the screen, so rebuilding the rows does
        // not destroy it. Later visits hand it the new record, floor rows and floor; the other
        // views just hide it.
        if (!m_floorList) {
            m_floorList = SingleFloorListUI::create(record, m_floors.get());
            m_floorList->setxas3(0);
            m_floorList->setyas3(kFloorListY);
            addChild(m_floorList, 1);
        } else {
            m_floorList->setInfo(record, m_floors.get(), m_floor);
        }
        m_floorList->setVisible(true);
        for (std::size_t i = 0; m_layers && i < m_layers->count(); ++i)
            if (auto* layer = engine::as<SysTowerLayerInfo>(m_layers->objectAt(i)))
                addRow(SingleLayerSlot::create(record, m_floor, layer));
    } else {
        m_reset->setVisible(false);
        if (m_floorList) m_floorList->setVisible(false);
        m_header->setString(teamHeader());
        m_header->setVisible(true);
        if (m_subview) return showHall();
        m_return->setVisible(false);
        return showTeamList(0);
    }
    // The 2 points after the last row are taken off, so three rows give 3 * kRowStep - 2. No rows
    // give 0 and not a negative height.
    return rows == 0 ? 0.0f : static_cast<float>(rows * tower_rules::kRowStep - 2);
}

// The allowance appears twice, once alone and once behind the slash: with 1 of 3 entries used the
// numbers read 3 and then 1/3. The closing bracket is added here, so the text before it has to
// open one.
std::string ChuangGuanUI::teamHeader() const {
    const int allowed = user() ? user()->getZuduiTowerNum() : 3;
    const int used = limits() ? limits()->getTeamEntriesUsed() : 0;
    return text("tqd_453") + std::to_string(allowed) + text("tqd_454") + std::to_string(used) + "/" +
           std::to_string(allowed) + ")";
}

// Lists the layers of the team tower from y downwards. The height returned does not include y,
// which is enough because the caller passes 0.
float ChuangGuanUI::showTeamList(float y) {
    engine::Array* layers = ChuangGuanDataLoader::getZuduiLayerInfos();
    int rows = 0;
    for (std::size_t i = 0; layers && i < layers->count(); ++i) {
        auto* layer = engine::as<SysTowerLayerInfo>(layers->objectAt(i));
        if (!layer) continue;
        // The figures come from the last onZuduiInfo, keyed by layer id; a layer the server did
        // not mention is shown with 0.
        auto figure = m_figures.find(layer->getId());
        ZuduiTowerSlot* row =
            ZuduiTowerSlot::create(layer, m_zuduiOpen, figure == m_figures.end() ? 0 : figure->second);
        row->setxas3(0);
        row->setyas3(y + static_cast<float>(rows * tower_rules::kRowStep));
        m_content->addChild(row);
        ++rows;
    }
    return rows == 0 ? 0.0f : static_cast<float>(rows * tower_rules::kRowStep - 2);
}

// Lays out the hall from top to bottom: head row, the player's own team, one page of other teams,
// pager. Returns the full height.
float ChuangGuanUI::showHall() {
    const bool member = inTeam();
    // A member can neither create another team nor walk away, so both buttons disappear until the
    // membership flag is cleared.
    m_create->setVisible(!member);
    m_return->setVisible(!member);
    // The hall's row is the layer at the hall's position in the team-tower table.
    if (SysTowerLayerInfo* layer = ChuangGuanDataLoader::getZuduiLayerInfo(m_hallLayer)) {
        ZuduiLayerSlot* head = ZuduiLayerSlot::create(layer);
        head->setxas3(0);
        head->setyas3(0);
        m_content->addChild(head);
    }
    const int me = user() ? user()->getUserId() : 0;
    ZuduiTeam* own = nullptr;
    // The own team is searched in the whole list and not just on the current page, so it stays on
    // top whichever page is open.
    for (engine::Object* item : *m_teams)
        if (auto* team = engine::as<ZuduiTeam>(item); team && team->isInTeam(me)) {
            own = team;
            break;
        }
    float y = kHallFirstTeamY;
    if (own) {
        ZuduiTeamSlot* row = ZuduiTeamSlot::create(own, true);
        row->setxas3(0);
        row->setyas3(y);
        m_content->addChild(row);
        y += kOwnTeamStep;
    }
    // Pages count from 1: page 1 starts at index 0, page 2 at index 10. The maximum keeps a page
    // of 0 from giving a negative index.
    const std::size_t first = static_cast<std::size_t>(std::max(0, m_page - 1) * kTeamsPerPage);
    for (std::size_t i = first; i < m_teams->count() && i < first + kTeamsPerPage; ++i) {
        auto* team = engine::as<ZuduiTeam>(m_teams->objectAt(i));
        // Already drawn on top. It still takes its place among the ten of its page, so that page
        // shows one row fewer.
        if (!team || team == own) continue;
        ZuduiTeamSlot* row = ZuduiTeamSlot::create(team, false);
        row->setxas3(0);
        row->setyas3(y);
        m_content->addChild(row);
        y += kTeamStep;
    }
    PageSplitUI* pages = PageSplitUI::create(m_page, static_cast<int>(m_teams->count()) / kTeamsPerPage + 1);
    pages->setxas3(0);
    pages->setyas3(y);
    m_content->addChild(pages);
    // By now y lies below the last team. With no own team and two others it is 242 + 2 * 162 =
    // 566, to which the pager's height is added.
    return y + pages->getheight();
}

// Replaces a team by id, so the list holds it once. The new version goes to the end, which can
// move the team to another page. Null is passed through, so the result of teamOf can be handed in
// unchecked.
ZuduiTeam* ChuangGuanUI::storeTeam(ZuduiTeam* team) {
    if (!team) return nullptr;
    // The team may be the very object already in the list. Removing it could then free it before
    // it is added again.
    engine::RetainGuard keep(team);
    removeTeam(team->getTeamId());
    m_teams->add(team);
    return team;
}

// Runs backwards, because removing an entry shifts those behind it. It does not stop at the first
// match, so duplicates go as well, and an unknown id changes nothing.
void ChuangGuanUI::removeTeam(int teamId) {
    for (std::size_t i = m_teams->count(); i-- > 0;)
        if (auto* team = engine::as<ZuduiTeam>(m_teams->objectAt(i)); team && team->getTeamId() == teamId)
            m_teams->removeAt(i);
}

// Builds a team from a reply element, or logs and returns null when that element is not an array.
// The team is not stored yet; callers do that with storeTeam.
ZuduiTeam* ChuangGuanUI::teamOf(engine::Object* packet, const char* what) {
    if (!engine::as<engine::Array>(packet)) {
        engine::log("ChuangGuanUI: %s without its team", what);
        return nullptr;
    }
    ZuduiTeam* team = ZuduiTeam::create();
    team->loadFromPack(packet);
    return team;
}

// --- the team tower ----------------------------------------------------------------------------

void ChuangGuanUI::onZuduiInfo(engine::Object* data) {
    engine::RetainGuard keep(this);
    // [open flag, [layer id, figure], ...]: data from element 0, without a code.
    const ReplyReader reply(data, Names::ZUDUI_GETINFO);
    // For example [1, [5, 2]] opens the tower and sets the figure of layer 5 to 2.
    m_zuduiOpen = reply.intAt(0) == 1;
    // Emptied first, so a layer missing from this reply does not keep an old figure. Records
    // without two integers are skipped.
    m_figures.clear();
    for (std::size_t i = 1; i < reply.size(); ++i) {
        const ReplyReader pair = reply.recordAt(i);
        if (pair.hasInt(0) && pair.hasInt(1)) m_figures[pair.intAt(0)] = pair.intAt(1);
    }
    updateTowerSlotView();
}

// Asks for the teams of the chosen layer. The hall is not opened here: m_hallLayer and the subview
// flag change in onTeamList, once a good reply is in.
void ChuangGuanUI::onEnterHallEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    send(Names::ZUDUI_GETTEAMLIST, ints({firstInt(event)}), engine::callfuncO(&ChuangGuanUI::onTeamList));
}

// Expects [code, layer, team list]. All checks come before the first assignment, so a refused or
// malformed reply leaves the present view and teams untouched.
void ChuangGuanUI::onTeamList(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, Names::ZUDUI_GETTEAMLIST);
    if (!reply.succeeded()) return floatTeamError(reply.code());
    engine::Array* list = reply.arrayAt(2);
    if (!reply.hasInt(1) || !list) {
        engine::log("ChuangGuanUI: %s reply lacks its parts", Names::ZUDUI_GETTEAMLIST);
        // Code 1 stands in the handlers for a reply that claims success but lacks its parts, so
        // the player still sees a message.
        return floatTeamError(1);
    }
    m_hallLayer = reply.intAt(1);
    m_subview = true;
    m_teams->clear();
    for (std::size_t i = 0; i < list->count(); ++i)
        if (engine::as<engine::Array>(list->objectAt(i))) storeTeam(teamOf(list->objectAt(i), "a hall row"));
    m_page = 1;
    updateTowerSlotView();
}

// Second step of creating a team: the picked hero is sent together with the open hall's layer. A
// result without an integer sends nothing.
void ChuangGuanUI::onChuzhanHeroSelected(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader pick(data, "hero pick");
    if (!pick.hasInt(0)) return;
    send(Names::ZUDUI_CHUANGJIAN, ints({m_hallLayer, pick.intAt(0)}), engine::callfuncO(&ChuangGuanUI::onChuangjian));
}

// Expects [hero, [team id, ...]], where the inner array is the data onJiaruEvent gave to the
// dialog. The command wants another order: layer, team, hero.
void ChuangGuanUI::onJiaruChuzhanHeroSelected(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader pick(data, "hero pick");
    const ReplyReader team = pick.recordAt(1);
    if (!pick.hasInt(0) || !team.hasInt(0)) return;
    send(Names::ZUDUI_JIARU, ints({m_hallLayer, team.intAt(0), pick.intAt(0)}),
         engine::callfuncO(&ChuangGuanUI::onJiaru));
}

void ChuangGuanUI::onChuangjian(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, Names::ZUDUI_CHUANGJIAN);
    if (!reply.succeeded()) return floatTeamError(reply.code());
    ZuduiTeam* team = teamOf(reply.at(1), Names::ZUDUI_CHUANGJIAN);
    if (!team) return floatTeamError(1);
    // Set before the redraw, because showHall reads the flag to hide the create and return
    // buttons. The team itself has to be stored by then too, or it would be missing from the top.
    setTeamMember(true);
    storeTeam(team);
    m_page = 1;
    updateTowerSlotView();
}

// Same course as onChuangjian: the reply carries the whole team, which replaces the version from
// the hall list.
void ChuangGuanUI::onJiaru(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, Names::ZUDUI_JIARU);
    if (!reply.succeeded()) return floatTeamError(reply.code());
    ZuduiTeam* team = teamOf(reply.at(1), Names::ZUDUI_JIARU);
    if (!team) return floatTeamError(1);
    setTeamMember(true);
    storeTeam(team);
    m_page = 1;
    updateTowerSlotView();
}

void ChuangGuanUI::onJiaruEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    if (inTeam()) return tower_text::floatText(text("tqd_447"));
    // The dialog outlives this handler, while the event and its array are released at the end of
    // it, so the dialog gets a copy. The copy comes back in onJiaruChuzhanHeroSelected.
    if (MainDialog* dialogs = RootServices::dialogHub())
        dialogs->showChuzhanHeroUI(1, this, engine::callfuncO(&ChuangGuanUI::onJiaruChuzhanHeroSelected),
                                   engine::Array::createCopy(eventData(event)));
}

// Sends the hall's layer followed by the two integers of the event; the team changes only when
// onTiren has the reply.
void ChuangGuanUI::onTirenEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    send(Names::ZUDUI_TIREN, ints({m_hallLayer, firstInt(event, 0), firstInt(event, 1)}),
         engine::callfuncO(&ChuangGuanUI::onTiren));
}

void ChuangGuanUI::onTiren(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, Names::ZUDUI_TIREN);
    if (!reply.succeeded()) return floatTeamError(reply.code());
    // A null from teamOf runs through storeTeam unchanged, so one test covers both calls.
    ZuduiTeam* team = storeTeam(teamOf(reply.at(1), Names::ZUDUI_TIREN));
    if (!team) return floatTeamError(1);
    m_page = 1;
    // Updates the rows of this team in place, which keeps the list and its scroll position. Before
    // the first content exists the loop runs over an empty vector.
    for (engine::Node* child : m_content ? m_content->getChildren() : std::vector<engine::Node*>{})
        if (auto* row = dynamic_cast<ZuduiTeamSlot*>(child); row && row->getTeamId() == team->getTeamId())
            row->setTeamInfo(team);
}

void ChuangGuanUI::onLikaiEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    send(Names::ZUDUI_LIKAI, ints({firstInt(event, 0), firstInt(event, 1)}), engine::callfuncO(&ChuangGuanUI::onLikai));
}

// The reply holds the team as it now is, so it is stored again and not removed: it stays listed
// for others to join. Clearing the flag before the redraw brings the create and return buttons
// back.
void ChuangGuanUI::onLikai(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, Names::ZUDUI_LIKAI);
    if (!reply.succeeded()) return floatTeamError(reply.code());
    ZuduiTeam* team = teamOf(reply.at(1), Names::ZUDUI_LIKAI);
    if (!team) return floatTeamError(1);
    setTeamMember(false);
    storeTeam(team);
    updateTowerSlotView();
}

void ChuangGuanUI::onTiaozhanEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    send(Names::ZUDUI_KAISHI, ints({firstInt(event, 0), firstInt(event, 1)}),
         engine::callfuncO(&ChuangGuanUI::onKaishi));
}

// The player who starts the fight learns the result from this reply, others from
// onKaishiNotifyEvent; both end in teamFightEnded.
void ChuangGuanUI::onKaishi(engine::Object* data) {
    engine::RetainGuard keep(this);
    teamFightEnded(engine::as<engine::Array>(data), Names::ZUDUI_KAISHI);
}

void ChuangGuanUI::onKaishiNotifyEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    const ReplyReader payload(eventData(event), ChuangGuanEvent::ZUDUI_KAISHI_NOTIFY);
    // The fight data is nested as element 1 of the notification and has the same layout as the
    // reply to the start command.
    teamFightEnded(payload.arrayAt(1), Names::ZUDUI_KAISHI_NOTIFY);
}

// Expects [code, result, team id]. The team is over after the fight whatever the result, so flag
// and list are cleaned up before win and loss part ways.
void ChuangGuanUI::teamFightEnded(engine::Array* data, const char* what) {
    const ReplyReader reply(data, what);
    if (!reply.succeeded()) return floatTeamError(reply.code());
    if (!reply.hasInt(1) || !reply.hasInt(2)) {
        engine::log("ChuangGuanUI: %s lacks its result and team", what);
        return floatTeamError(1);
    }
    const int teamId = reply.intAt(2);
    setTeamMember(false);
    removeTeam(teamId);
    // After a win the redraw is left to the dialog, which calls refreshSlotView; a loss shows its
    // message and redraws at once.
    if (reply.intAt(1) == kBattleWin) {
        if (MainDialog* dialogs = RootServices::dialogHub())
            dialogs->showZuduiChoujiangUI(m_hallLayer, teamId, this, engine::callfuncO(&ChuangGuanUI::refreshSlotView));
        return;
    }
    RootServices::floatingMsg(text("tqd_456"));
    updateTowerSlotView();
}

void ChuangGuanUI::onJiesanEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    send(Names::ZUDUI_JIESAN, ints({firstInt(event, 0), firstInt(event, 1)}),
         engine::callfuncO(&ChuangGuanUI::onJiesan));
}

// The reply carries just the team id, so the team is dropped from the list, unlike in onLikai,
// where it is stored again.
void ChuangGuanUI::onJiesan(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, Names::ZUDUI_JIESAN);
    if (!reply.succeeded()) return floatTeamError(reply.code());
    if (!reply.hasInt(1)) {
        engine::log("ChuangGuanUI: %s reply lacks its team id", Names::ZUDUI_JIESAN);
        return floatTeamError(1);
    }
    RootServices::floatingMsg(text("tqd_455"));
    setTeamMember(false);
    removeTeam(reply.intAt(1));
    updateTowerSlotView();
}

// Element 0 of this notification is a finished ZuduiTeam, not a packet, so teamOf is not used. The
// stored team is replaced even if it has no row on the current page; a visible row is refilled in
// place.
void ChuangGuanUI::onMemChangeEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    const ReplyReader payload(eventData(event), ChuangGuanEvent::ZUDUI_MEMCHANGE);
    auto* team = payload.valid() ? engine::as<ZuduiTeam>(payload.at(0)) : nullptr;
    if (!team) return;
    engine::log("ChuangGuanUI: the members of team %d changed", team->getTeamId());
    storeTeam(team);
    for (engine::Node* child : m_content ? m_content->getChildren() : std::vector<engine::Node*>{})
        if (auto* row = dynamic_cast<ZuduiTeamSlot*>(child); row && row->getTeamId() == team->getTeamId())
            row->setTeamInfo(team);
}

void ChuangGuanUI::onTirenNotifyEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    const ReplyReader payload(eventData(event), ChuangGuanEvent::ZUDUI_TIREN_NOTIFY);
    // Cleared even when the payload holds no team: otherwise the player would stay locked into the
    // hall by a team that no longer has them.
    setTeamMember(false);
    if (auto* team = payload.valid() ? engine::as<ZuduiTeam>(payload.at(0)) : nullptr) storeTeam(team);
    // The data is updated in any view, but only an open hall is rebuilt; elsewhere a rebuild would
    // just throw away the scroll position.
    if (!singleTab() && m_subview) updateTowerSlotView();
}

void ChuangGuanUI::onTeamnumChangeEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    const ReplyReader payload(eventData(event), ChuangGuanEvent::ZUDUI_TEAMNUMCHANGE_NOTIFY);
    // The default of -1 keeps a payload without a first integer from passing as an added team,
    // whose mark is 0. For an added team element 1 is a team object, otherwise its id.
    if (payload.intAt(0, -1) == kTeamAdded) {
        if (auto* team = engine::as<ZuduiTeam>(payload.at(1))) storeTeam(team);
    } else if (payload.hasInt(1)) {
        removeTeam(payload.intAt(1));
    }
    if (!singleTab() && m_subview) updateTowerSlotView();
}

void ChuangGuanUI::onPageChangedEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    // A page change has meaning in the hall alone. The page is then held at 1 or above, and a
    // missing number counts as page 1.
    if (singleTab() || !m_subview) return;
    m_page = std::max(1, firstInt(event, 0, 1));
    updateTowerSlotView();
}

// --- the single towers -------------------------------------------------------------------------

void ChuangGuanUI::onGetData(engine::Object* data) {
    // The tower state is element 0 of the reply, without a code before it. If it is missing this
    // is logged and the view is still drawn, from whatever the user data holds.
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, Names::GET_CHUANGGUANDATA);
    engine::Array* state = reply.arrayAt(0);
    if (!state) {
        engine::log("ChuangGuanUI: %s without the tower state", Names::GET_CHUANGGUANDATA);
    } else if (towers()) {
        towers()->loadFromServerPacket(state);
    }
    updateSlotView();
}

// Serves all three buttons by name. Reset takes the same event path as other reset requests, so
// onResetEvent is the single entry for them.
void ChuangGuanUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    auto* button = dynamic_cast<WQButton*>(sender);
    if (!button) return;
    if (button->getName() == kReturnName) {
        backFromSubview();
    } else if (button->getName() == kResetName) {
        WQEvent::dispatchEvent(ChuangGuanEvent::create(ChuangGuanEvent::RESET_SINGLETOWER,
                                                       engine::Array::createWith({engine::Integer::create(m_tower)})));
    } else if (button->getName() == kCreateName) {
        if (inTeam()) return tower_text::floatText(text("tqd_447"));
        if (MainDialog* dialogs = RootServices::dialogHub())
            dialogs->showChuzhanHeroUI(1, this, engine::callfuncO(&ChuangGuanUI::onChuzhanHeroSelected), nullptr);
    }
}

void ChuangGuanUI::onLoginEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    enterTower(firstInt(event));
}

// Opens the layer view of a tower; onReset uses it too, to reload after the record changed. The
// tower is set first because the loaders and currentRecord depend on it, and the floor before
// loadLayers. A tower without a record opens on floor 1.
void ChuangGuanUI::enterTower(int tower) {
    m_tower = tower;
    ChuangGuanDataLoader::loadSingleFloorInfo(this, tower,
                                              ChuangGuanDataLoader::rowsCallback(&ChuangGuanUI::onFloorRows));
    const UserTowerInfo* record = towers() ? towers()->getUserTowerInfo(tower) : nullptr;
    m_floor = record ? record->getInt1() : 1;
    loadLayers();
    m_subview = true;
    updateTowerSlotView();
}

// The local pointer drops the reference that came with the rows, while m_floors takes its own, so
// the array lives until the next load replaces it. onLayerRows works the same way.
void ChuangGuanUI::onFloorRows(engine::Array* rows) {
    RetainPtr<engine::Array> own;
    own.adopt(rows);
    m_floors.reset(rows);
}

void ChuangGuanUI::loadLayers() {
    ChuangGuanDataLoader::loadTowerLayerInfo(this, m_tower, m_floor,
                                             ChuangGuanDataLoader::rowsCallback(&ChuangGuanUI::onLayerRows));
}

void ChuangGuanUI::onLayerRows(engine::Array* rows) {
    RetainPtr<engine::Array> own;
    own.adopt(rows);
    m_layers.reset(rows);
}

void ChuangGuanUI::onFloorEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    // The floor is element 1 of the event; without it the floor shown stays. Only the display
    // moves, the player's record is not changed.
    m_floor = firstInt(event, 1, m_floor);
    loadLayers();
    updateTowerSlotView();
}

void ChuangGuanUI::onResetEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    resetTower(firstInt(event));
}

// Checks in turn for a reset left, for enough balance and for the player's consent. Nothing is
// charged here: the command goes out from onQuerenChongzhi.
void ChuangGuanUI::resetTower(int tower) {
    const int used = limits() ? limits()->getSingleResetsUsed() : 0;
    const int allowed = user() ? user()->getTowerCanResetNum() : 1;
    // The resets left come first: a player without one is not sent to top up for nothing.
    if (used >= allowed) return floatError(kNoResetsLeft);
    // The price depends on the resets already used, so it has to be read anew for each request.
    const int price = SysDataConfig::getResetSingleTowerCost(used);
    MainDialog* dialogs = RootServices::dialogHub();
    if (!user() || user()->getValue(kIngots) < price) {
        if (dialogs) dialogs->showPayWnd();
        return;
    }
    if (!dialogs) return;
    // With 1 of 3 resets used the text names 2 as left. The tower id travels through the dialog
    // and comes back as element 1 of the answer.
    dialogs->showWarningDialog(
        this,
        text("tqd_448") + std::to_string(allowed - used) + text("tqd_449") + std::to_string(price) + text("tqd_450"),
        text("tqd_451"), 1, engine::callfuncO(&ChuangGuanUI::onQuerenChongzhi),
        engine::Array::createWith({engine::Integer::create(tower)}));
}

void ChuangGuanUI::onQuerenChongzhi(engine::Object* answer) {
    engine::RetainGuard keep(this);
    const ReplyReader reader(answer, "reset confirmation");
    // Only an explicit 0 goes on. The default of 1 turns an answer without a choice into a
    // refusal, so nothing is spent by accident.
    if (reader.intAt(0, 1) != 0) return;
    // This local name hides the helper user() for the rest of the method.
    const ReplyReader user(reader.arrayAt(1), "reset confirmation data");
    if (!user.hasInt(0)) return;
    send(Names::RESET_SINGLETOWER, engine::Array::createWith({engine::Integer::create(user.intAt(0))}),
         engine::callfuncO(&ChuangGuanUI::onReset));
}

void ChuangGuanUI::onReset(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, Names::RESET_SINGLETOWER);
    if (!reply.succeeded()) return floatError(reply.code());
    // [0, change, used, record], or [0, used, record] without a price.
    const bool withChange = reply.size() >= 4;
    // The change, when present, shifts the rest by one: in [0, 2, record] the count is at 1 and
    // the record at 2, in the longer form they are at 2 and 3.
    const std::size_t usedAt = withChange ? 2 : 1;
    // All parts are checked before any is applied, so a malformed reply cannot change the balance
    // without the record.
    if (!reply.hasInt(usedAt) || !reply.hasArray(usedAt + 1) || (withChange && !reply.hasArray(1))) {
        engine::log("ChuangGuanUI: %s reply lacks its parts", Names::RESET_SINGLETOWER);
        return floatError(1);
    }
    if (withChange) applyChange(reply.at(1));
    if (limits()) limits()->setSingleResetsUsed(reply.intAt(usedAt));
    UserTowerInfo* record = storeRecord(reply.at(usedAt + 1));
    // Inside a tower the floor and layers may have changed with the record, so everything is
    // loaded again. In the tower list the header and the one affected row are enough.
    if (m_subview) {
        enterTower(m_tower);
        return;
    }
    m_header->setString(singleHeader());
    for (std::size_t i = 0; m_content && record && i < m_content->getChildrenCount(); ++i)
        if (auto* row = dynamic_cast<SingleTowerSlot*>(m_content->getChildren().at(i)))
            if (row->getTowerId() == record->getTowerId()) row->setTowerInfo(record);
}

// The event holds [boss, tower]. The boss goes to the fight, while the tower id is passed along as
// extra data that onSingleBattleEnd expects back as element 1.
void ChuangGuanUI::onStartEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    const int boss = firstInt(event, 0);
    const int tower = firstInt(event, 1);
    TowerLinks::showFight(this, kTowerFight, engine::Array::createWith({engine::Integer::create(boss)}), this,
                          engine::callfuncO(&ChuangGuanUI::onSingleBattleEnd),
                          engine::Array::createWith({engine::Integer::create(tower)}));
}

void ChuangGuanUI::onSingleBattleEnd(engine::Object* data) {
    engine::RetainGuard keep(this);
    // Done before the result is read, so the screen returns after a loss or an incomplete result
    // as well.
    setVisible(true);
    TowerLinks::hideFight();
    const ReplyReader result(data, "tower fight end");
    engine::Array* extra = result.arrayAt(1);
    // A win needs both the result 1 and the extra data, since the drop command is built from the
    // latter. Anything else ends in the message below.
    if (result.intAt(0) == 1 && extra) {
        send(Names::CHUANGUAN_DIAOLUO, engine::Array::createCopy(extra), engine::callfuncO(&ChuangGuanUI::onDiaoluo));
        return;
    }
    if (MainDialog* dialogs = RootServices::dialogHub())
        dialogs->showWarningDialog(nullptr, text("tqd_445"), "", 0, nullptr);
}

// Expects [code, record, resource change, experience]. The record is stored before the wheel
// opens, because the wheel is given the stored object.
void ChuangGuanUI::onDiaoluo(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, Names::CHUANGUAN_DIAOLUO);
    if (!reply.succeeded()) return floatError(reply.code());
    if (!reply.hasArray(1) || !reply.hasArray(2) || !reply.hasArray(3)) {
        engine::log("ChuangGuanUI: %s reply lacks its parts", Names::CHUANGUAN_DIAOLUO);
        return floatError(1);
    }
    UserTowerInfo* record = storeRecord(reply.at(1));
    if (record) {
        // Layers count from 1 and the array from 0, so layer 1 is entry 0. A layer outside the
        // loaded rows passes null to the wheel.
        const int at = record->getLayer() - 1;
        engine::Object* layer = m_layers && at >= 0 && at < static_cast<int>(m_layers->count())
                                    ? m_layers->objectAt(static_cast<std::size_t>(at))
                                    : nullptr;
        TowerLinks::showWheel(record, layer, true);
    }
    applyChange(reply.at(2));
    if (!user()) return;
    // The experience result holds the level before at element 1 and after at element 2, so a gain
    // from 4 to 5 shows the level-up window and an equal pair does not.
    const ReplyReader levels(user()->loadZhujiaoExpInfo(reply.at(3)), "tower experience");
    if (levels.intAt(2) > levels.intAt(1)) TowerLinks::showLevelUp(levels.intAt(1), levels.intAt(2));
}

void ChuangGuanUI::onLingquEvent(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    // On the team tab this event just closes the prize dialog. On the single tab the wheel closes
    // and the prize is claimed from the server.
    if (!singleTab()) {
        if (MainDialog* dialogs = RootServices::dialogHub()) dialogs->hideZuduiChoujiangUI();
        return;
    }
    TowerLinks::hideWheel();
    send(Names::CHUANGGUAN_LINGQU, engine::Array::createWith({engine::Integer::create(firstInt(event))}),
         engine::callfuncO(&ChuangGuanUI::onLingqu));
}

void ChuangGuanUI::onLingqu(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, Names::CHUANGGUAN_LINGQU);
    if (!reply.succeeded()) return floatError(reply.code());
    // Expects [code, type, prize, record]. The prize at element 2 is not required here: the
    // branches for the types that need an array test it, and a type without a branch is not stored
    // locally.
    if (!reply.hasInt(1) || !reply.hasArray(3)) {
        engine::log("ChuangGuanUI: %s reply lacks its parts", Names::CHUANGGUAN_LINGQU);
        return floatError(1);
    }
    tower_text::floatText(text("tqd_444"));
    const int type = reply.intAt(1);
    if (type == 2 || type == 24 || type == 26) {
        applyChange(reply.at(2));
    } else if (type == 5 && reply.hasArray(2) && user()) {
        if (UserCardInfo* card = UserCardGenerator::generateUserCard(reply.at(2)))
            user()->getUserCardData()->putNewCard(card);
    } else if (type == 10 && reply.hasArray(2) && user()) {
        UserBookpartInfo* part = UserBookpartInfo::create();
        part->loadFromPacket(reply.at(2));
        user()->getUserBookPartData()->putNewBookPart(part);
    }
    UserTowerInfo* record = storeRecord(reply.at(3));
    if (!record) return;
    // The record in the reply decides the tower and floor, so the screen follows the player's
    // progress.
    m_tower = record->getTowerId();
    const int before = m_floor;
    m_floor = record->getInt1();
    // Going from floor 3 to 4 needs other layer rows and a new list. If the floor stays, or the
    // record gives 0, the rows are refilled in place and the list keeps its position.
    if (m_floor != before && m_floor != 0) {
        loadLayers();
        updateTowerSlotView();
    } else {
        if (m_floor == 0) m_floor = before;  // a passed tower keeps the floor shown, all passed
        refreshSlotView(nullptr);
    }
}
