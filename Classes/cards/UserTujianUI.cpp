/*
 * Hosts the tab bar and the card list of the book and turns notifications into page changes.
 * wqviewinit subscribes to the tab and row events; their handlers work out the kind, filter and
 * page and pass them to initShow, which reuses or recreates the two child views. The current kind,
 * filter and page live here, and the relative page steps start from them. Each handler releases
 * the event it was given, and the destructor ends the subscriptions.
 */
#include "cards/UserTujianUI.h"

#include "cards/UserTujianListRowUI.h"
#include "cards/UserTujianListUI.h"
#include "cards/UserTujianTabBtn.h"
#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "ui/WQScale9Image.h"

namespace {

constexpr float kTabBarY = 85;
constexpr float kListY = 235;

}  // namespace

UserTujianUI* UserTujianUI::create() { return finishCreate(new UserTujianUI()); }

// Unsubscribing here keeps the notification centre from calling a destroyed page.
UserTujianUI::~UserTujianUI() { removeEvent(); }

void UserTujianUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    if (WQScale9Image* page = WQScale9Image::createScaleImage("scale_bg_6.png", 640, 560)) {
        page->setxas3(5);
        page->setyas3(220);
        addChild(page);
    }
    auto* centre = engine::NotificationCenter::getInstance();
    // These four events share one handler, which tells them apart by name.
    for (const std::string* name : {&UserTujianTabBtn::HEROS, &UserTujianTabBtn::EQUIPMENTS,
                                    &UserTujianTabBtn::TAB_C_CLICK, &UserTujianListRowUI::MORE_EVENT})
        centre->addObserver(this, engine::callfuncO(&UserTujianUI::tabBtnClickHandler), *name);
    centre->addObserver(this, engine::callfuncO(&UserTujianUI::prePageFunc), UserTujianListRowUI::PRE_CLICK);
    centre->addObserver(this, engine::callfuncO(&UserTujianUI::nextPageFunc), UserTujianListRowUI::NEXT_CLICK);
    showBackBar("label_tujian");
}

void UserTujianUI::removeEvent() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void UserTujianUI::initShow(int kind, int filter, int page) {
    m_kind = kind;
    m_filter = filter;
    m_page = page;
    // m_kindChanged is set by tabBtnClickHandler before it calls this method; a bar holds the
    // categories of one kind, so another kind needs a new bar.
    if (!m_tabBar || m_kindChanged) {
        if (m_tabBar) m_tabBar->removeFromParentAndCleanup(true);
        m_tabBar = UserTujianTabBtn::create();
        m_tabBar->setxas3(0);
        m_tabBar->setyas3(kTabBarY);
        addChild(m_tabBar, 1);
        m_tabBar->initShow(kind, filter);
    }
    if (!m_list) {
        m_list = UserTujianListUI::create();
        m_list->setxas3(0);
        m_list->setyas3(kListY);
        addChild(m_list, 1);
    }
    m_list->initShow(kind, filter, page);
    // The list has the last word on the page. prePageFunc asks for -1 from page 0 without a check,
    // and m_page then takes whatever the list reports.
    m_page = m_list->getPage();
}

void UserTujianUI::tabBtnClickHandler(engine::Object* event) {
    engine::RetainGuard keep(this);
    auto* tapped = engine::as<WQEvent>(event);
    const std::string name = tapped ? tapped->getName() : "";
    engine::Array* data = tapped ? tapped->getData() : nullptr;
    const auto* kind = data && data->count() > 1 ? engine::as<engine::Integer>(data->objectAt(0)) : nullptr;
    const auto* filter = data && data->count() > 1 ? engine::as<engine::Integer>(data->objectAt(1)) : nullptr;
    // An event with fewer than two entries, or with entries that are not integers, changes
    // nothing.
    bool act = kind && filter;
    if (name == UserTujianListRowUI::MORE_EVENT) {
        // A generic name: only one of this book's own rows moves it.
        engine::Node* row = data && data->count() > 2 ? dynamic_cast<engine::Node*>(data->objectAt(2)) : nullptr;
        bool ours = false;
        // Walks up from the row that sent the event until it meets this page. Without a row the
        // loop never runs and the event is ignored.
        for (engine::Node* n = row; n && !ours; n = n->getParent()) ours = n == this;
        act = act && ours;
    }
    if (act) {
        // Must be compared before initShow overwrites m_kind: with 0 shown and 1 in the event it
        // becomes true and the bar is rebuilt.
        m_kindChanged = kind->getValue() != m_kind;
        const int newKind = kind->getValue();
        const int newFilter = filter->getValue();
        if (name == UserTujianListRowUI::MORE_EVENT) {
            initShow(newKind, newFilter, m_page + 1);
        } else {
            if (m_list) m_list->removeFromParentAndCleanup(true);
            // initShow creates a list only when this pointer is null, so clearing it gives the new
            // category a fresh list at page 0. MORE_EVENT keeps the list and moves it one page on.
            m_list = nullptr;
            initShow(newKind, newFilter, 0);
        }
    }
    // Reached for ignored events too; an early return above would skip the release.
    if (event) event->release();
}

void UserTujianUI::prePageFunc(engine::Object* event) {
    engine::RetainGuard keep(this);
    initShow(m_kind, m_filter, m_page - 1);
    if (event) event->release();
}

void UserTujianUI::nextPageFunc(engine::Object* event) {
    engine::RetainGuard keep(this);
    initShow(m_kind, m_filter, m_page + 1);
    if (event) event->release();
}

void UserTujianUI::showAgain(engine::Object* /*argument*/) { setVisible(true); }
