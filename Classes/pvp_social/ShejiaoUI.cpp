/*
 * Runs the friends screen as a loop of event, request and reply. Tab, search and "more" events
 * arrive through the notification centre at `tabBtnClickHandler`, which takes the old page down
 * and sends a request through `initShow` or `search`. The reply handlers then call `initUi`, which
 * builds the header and tabs once and a new page each time. `m_tab` and `m_mode` carry the choice
 * from the event to the reply, so they must be set before `initUi` runs.
 */
#include "pvp_social/ShejiaoUI.h"

#include <vector>

#include "core/CStringUtil.h"
#include "core/GlobalData.h"
#include "core/NullObject.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/HaojiyouUI.h"
#include "pvp_social/ShejiaoListUI.h"
#include "pvp_social/ShejiaoRules.h"
#include "ui/TabButton.h"
#include "ui/WQImage.h"

namespace {
constexpr float kTopBarY = 85;
constexpr float kTabBarY = kTopBarY + 65;
constexpr float kPageX = 5;
constexpr float kPageY = kTabBarY + 75;

// Releases the event on every way out of the handler. It must be declared before anything that
// reads the event: locals are destroyed in reverse order, so the event then outlives the
// references into it.
struct EventDone {
    engine::Object* event;
    ~EventDone() {
        if (event) event->release();
    }
};

// Indexed by tab, like the names below and the list in `eventOf`, so all three must keep the same
// order. A null prefix marks the tab that has one title picture for both states.
const char* const kTitlePrefixes[ShejiaoTabBtn::kTabs] = {"label_haoyou_", "lable_shitu_", "lable_pingbi_",
                                                          "label_moshengren_", nullptr};
const char* const kTabNames[ShejiaoTabBtn::kTabs] = {
    "shejiao_haoyou_btn", "shejiao_shitu_btn", "shejiao_heimingdan_btn", "jiahaoyou_heimingdan_btn", "haojiyou_btn"};
}  // namespace

// --- header ---------------------------------------------------------------------------------------

ShejiaoTopBar* ShejiaoTopBar::create() { return finishCreate(new ShejiaoTopBar()); }

// --- tabs -----------------------------------------------------------------------------------------

ShejiaoTabBtn* ShejiaoTabBtn::create() { return finishCreate(new ShejiaoTabBtn()); }

// A tab out of range gets the event of tab 0.
const std::string& ShejiaoTabBtn::eventOf(int tab) {
    static const std::string* const names[kTabs] = {&HAOYOU, &SHITU, &HEIMINGDAN, &JIAHAOYOU, &HAOJIYOU};
    return *names[tab >= 0 && tab < kTabs ? tab : 0];
}

// Call this once per bar: a second call would add another set of buttons over the first and
// overwrite `m_tabs`.
void ShejiaoTabBtn::initShow(int tab, int mode) {
    m_tab = tab;
    m_mode = mode;
    if (WQImage* strip = WQImage::create("tabtitle.png")) {
        strip->setxas3(0);
        strip->setyas3(0);
        addChild(strip);
    }
    float width = 0;
    for (int i = 0; i < kTabs; ++i) {
        std::vector<std::string> frames;
        std::vector<std::string> titles;
        CStringUtil::createTextureNameVector(frames, "tab_btn_", 1, 2);
        if (kTitlePrefixes[i])
            CStringUtil::createTextureNameVector(titles, kTitlePrefixes[i], 1, 2);
        else
            titles = {"label_haojiyou.png", "label_haojiyou.png"};
        TabButton* button = TabButton::create();
        button->initView(frames, "", titles);
        button->setName(kTabNames[i]);
        // The first button's width is the step for the whole row, so with a width of 100 tab 3
        // would stand at 300.
        if (i == 0) width = button->getwidth();
        button->setxas3(width * static_cast<float>(i));
        button->setyas3(0);
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&ShejiaoTabBtn::onTab),
                                                    engine::ControlEvent::kTouchUpInside);
        button->setselected(i == tab);
        addChild(button, 1);
        m_tabs[static_cast<std::size_t>(i)] = button;
    }
}

// The buttons hold this bar as their target, so it is taken off before the bar leaves the stage.
// Entries are null if `initShow` has not run.
void ShejiaoTabBtn::onExit() {
    for (TabButton* button : m_tabs)
        if (button)
            button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&ShejiaoTabBtn::onTab),
                                                           engine::ControlEvent::kTouchUpInside);
    WQLayer::onExit();
}

TabButton* ShejiaoTabBtn::getTab(int tab) const {
    return tab >= 0 && tab < kTabs ? m_tabs[static_cast<std::size_t>(tab)] : nullptr;
}

void ShejiaoTabBtn::onTab(engine::Object* sender, engine::ControlEvents /*event*/) {
    // The event below can make listeners change the screen, so the bar is kept alive until the
    // handler is done.
    engine::RetainGuard keep(this);
    for (int i = 0; i < kTabs; ++i) {
        if (m_tabs[static_cast<std::size_t>(i)] != sender) continue;
        // A tap on the current tab sends no event, so it does not reload the page.
        if (i == m_tab) return;
        m_tab = i;
        for (int j = 0; j < kTabs; ++j)
            if (TabButton* b = m_tabs[static_cast<std::size_t>(j)]) b->setselected(j == i);
        WQEvent::dispatchEvent(WQEvent::create(
            eventOf(i), engine::Array::createWith({engine::Integer::create(i), engine::Integer::create(m_mode)})));
        return;
    }
}

// --- search bar -----------------------------------------------------------------------------------

ShejiaoSearchBar* ShejiaoSearchBar::create(int tab, int a, int b) {
    auto* bar = new ShejiaoSearchBar();
    bar->m_tab = tab;
    bar->valueinit(a, b);
    return finishCreate(bar);
}

// Only tabs 3 and 1 have a search event; on another tab nothing is sent. The data is [text, tab],
// so the tab comes second here but first in the tab events.
void ShejiaoSearchBar::dispathHandler() {
    const std::string* name = m_tab == 3 ? &SEARCH_HAOYOU : m_tab == 1 ? &SEARCH_SHIFU : nullptr;
    if (!name) return;
    WQEvent::dispatchEvent(WQEvent::create(
        *name, engine::Array::createWith({engine::String::create(getText()), engine::Integer::create(m_tab)})));
}

// --- the panel ------------------------------------------------------------------------------------

ShejiaoUI* ShejiaoUI::create() { return finishCreate(new ShejiaoUI()); }

// Without this the centre would call a destroyed panel on the next event.
ShejiaoUI::~ShejiaoUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void ShejiaoUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    setName("ShejiaoUI");
    auto* centre = engine::NotificationCenter::getInstance();
    // One handler serves all the events below and tells them apart by name.
    const auto handler = engine::callfuncO(&ShejiaoUI::tabBtnClickHandler);
    for (int i = 0; i < ShejiaoTabBtn::kTabs; ++i) centre->addObserver(this, handler, ShejiaoTabBtn::eventOf(i));
    centre->addObserver(this, handler, ShejiaoListGridUI::MORE_EVENT);
    centre->addObserver(this, handler, ShejiaoSearchBar::SEARCH_HAOYOU);
    centre->addObserver(this, handler, ShejiaoSearchBar::SEARCH_SHIFU);
    showBackBar("label_shejiao");
}

// Only sends the request; the page is built when the reply comes. The buddy tab has its own
// command and reply handler because its data is not a player list.
void ShejiaoUI::initShow(int tab) {
    m_tab = tab;
    if (tab == shejiao_rules::kBuddyTab)
        shejiao_rules::send(ShejiaoOperateReq::GET_JIYOUINFO, nullptr, this,
                            engine::callfuncO(&ShejiaoUI::onGetJiyouInfo));
    else
        shejiao_rules::send(ShejiaoOperateReq::GETDATA_BY_TAB_TYPE,
                            engine::Array::createWith({engine::Integer::create(tab)}), this,
                            engine::callfuncO(&ShejiaoUI::onGetDataCallBackFunc));
}

void ShejiaoUI::search(const std::string& text, int tab) {
    m_tab = tab;
    m_searchText = text;
    shejiao_rules::send(ShejiaoOperateReq::SEARCH,
                        engine::Array::createWith({engine::Integer::create(tab), engine::String::create(text)}), this,
                        engine::callfuncO(&ShejiaoUI::onGetDataCallBackFunc));
}

void ShejiaoUI::onGetDataCallBackFunc(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, ShejiaoOperateReq::GETDATA_BY_TAB_TYPE);
    if (!reply.succeeded()) {
        engine::log("ShejiaoUI: list reply code %d, the panel stays", reply.code());
        return;
    }
    engine::Object* list = reply.at(1);
    engine::Object* mode = reply.at(2);
    // A missing or null list counts as empty and a missing mode keeps the current one, but a value
    // of the wrong type rejects the whole reply. Both are checked before either is stored, so
    // players and mode do not come from different replies.
    const bool listOk = !list || NullObject::isNull(list) || engine::as<engine::Array>(list);
    const bool modeOk = !mode || NullObject::isNull(mode) || engine::as<engine::Integer>(mode);
    if (!listOk || !modeOk) {
        engine::log("ShejiaoUI: a list reply of another shape, nothing changed");
        return;
    }
    m_players.reset(shejiao_rules::playersOf(engine::as<engine::Array>(list)));
    if (const auto* m = engine::as<engine::Integer>(mode)) m_mode = m->getValue();
    initUi(m_players.get());
}

// No reply code is read here: the whole array goes on to `HaojiyouUI::create`.
void ShejiaoUI::onGetJiyouInfo(engine::Object* data) {
    engine::RetainGuard keep(this);
    auto* reply = engine::as<engine::Array>(data);
    if (!reply) {
        engine::log("ShejiaoUI: the good-buddy reply is no array, nothing changed");
        return;
    }
    initUi(reply);
}

// The pointers do not own the pages, so they are cleared once the parent has let go. That makes a
// second call harmless, as happens when a handler clears the page and `initUi` does so again.
void ShejiaoUI::removeShown() {
    if (m_list) m_list->removeFromParentAndCleanup(true);
    if (m_buddies) m_buddies->removeFromParentAndCleanup(true);
    m_list = nullptr;
    m_buddies = nullptr;
}

void ShejiaoUI::initUi(engine::Array* data) {
    if (!m_topBar) {
        m_topBar = ShejiaoTopBar::create();
        m_topBar->setxas3(0);
        m_topBar->setyas3(kTopBarY);
        addChild(m_topBar, 1);
        m_tabBar = ShejiaoTabBtn::create();
        // The bar takes its selected tab from the first reply's state; later replies leave the bar
        // as it is.
        m_tabBar->initShow(m_tab, m_mode);
        m_tabBar->setxas3(0);
        m_tabBar->setyas3(kTabBarY);
        addChild(m_tabBar, 1);
    }
    removeShown();
    if (m_tab == shejiao_rules::kBuddyTab) {
        m_buddies = HaojiyouUI::create(data);
        // With no buddy page the header and tabs stay, so the player can still switch.
        if (!m_buddies) return;
        m_buddies->setxas3(kPageX);
        m_buddies->setyas3(kPageY);
        addChild(m_buddies, 1);
        return;
    }
    m_list = ShejiaoListUI::create();
    m_list->initShow(m_tab, m_mode, data);
    m_list->setxas3(kPageX);
    m_list->setyas3(kPageY);
    addChild(m_list, 1);
}

void ShejiaoUI::tabBtnClickHandler(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    const auto* posted = dynamic_cast<WQEvent*>(event);
    engine::Array* data = posted ? posted->getData() : nullptr;
    if (!posted || !data) return;
    const std::string& name = posted->getName();
    if (name == ShejiaoSearchBar::SEARCH_HAOYOU || name == ShejiaoSearchBar::SEARCH_SHIFU) {
        const auto* text = data->count() > 1 ? engine::as<engine::String>(data->objectAt(0)) : nullptr;
        const auto* tab = data->count() > 1 ? engine::as<engine::Integer>(data->objectAt(1)) : nullptr;
        if (!text || !tab) return;
        m_tab = tab->getValue();
        // The tab number also serves as the mode, so a search on tab 3 starts in mode 3 until the
        // reply brings another.
        m_mode = tab->getValue();
        const UserBaseData* own = GlobalData::user ? GlobalData::user->getUserBaseData() : nullptr;
        // Searching for one's own name shows a message and sends nothing, and the current page
        // stays. Without user data the search goes ahead.
        if (own && text->getString() == own->getName()) {
            RootServices::floatingMsg(TextManager::getInstance()->getTextByTid("tqd_788"));
            return;
        }
        removeShown();
        search(text->getString(), m_tab);
        return;
    }
    const auto* tab = data->count() > 1 ? engine::as<engine::Integer>(data->objectAt(0)) : nullptr;
    const auto* mode = data->count() > 1 ? engine::as<engine::Integer>(data->objectAt(1)) : nullptr;
    if (!tab || !mode || tab->getValue() < 0 || tab->getValue() >= ShejiaoTabBtn::kTabs) return;
    if (name == ShejiaoListGridUI::MORE_EVENT) {
        engine::Node* row = data->count() > 2 ? dynamic_cast<engine::Node*>(data->objectAt(2)) : nullptr;
        bool ours = false;
        // Every listening panel hears the event, so the row's parents are followed upwards until
        // this panel is found. A row from elsewhere, or an event without a row, is ignored.
        for (engine::Node* n = row; n && !ours; n = n->getParent()) ours = n == this;
        if (!ours) return;
    }
    m_tab = tab->getValue();
    // This mode stays in use if the reply brings none.
    m_mode = mode->getValue();
    removeShown();
    initShow(m_tab);
}
