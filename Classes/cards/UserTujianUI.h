#pragma once

#include "ui/FullScreenUI.h"

class UserTujianListUI;
class UserTujianTabBtn;

/// The collection book: every card of the configuration, fifteen to a page, by kind (heroes,
/// equipment) and category, the ones the player never owned dimmed. A card opens its detail.
/// It sends no request.
class UserTujianUI : public FullScreenUI {
public:
    /// Autoreleased; `initShow` fills it.
    static UserTujianUI* create();
    ~UserTujianUI() override;
    void wqviewinit() override;

    /// Shows page `page` of `kind` and `filter`; the tab bar is made anew when there is none
    /// or the kind changed.
    void initShow(int kind, int filter, int page);
    /// The tab events and "MORE_EVENT" (only from this book's own rows); releases the event.
    void tabBtnClickHandler(engine::Object* event);
    void prePageFunc(engine::Object* event);
    void nextPageFunc(engine::Object* event);
    /// Stops observing the book's events.
    void removeEvent();
    /// The card detail's "queding": the book shows again.
    void showAgain(engine::Object* argument);

    [[nodiscard]] int getKind() const { return m_kind; }
    [[nodiscard]] int getFilter() const { return m_filter; }
    [[nodiscard]] int getPage() const { return m_page; }
    [[nodiscard]] UserTujianTabBtn* getTabBar() const { return m_tabBar; }
    [[nodiscard]] UserTujianListUI* getList() const { return m_list; }

private:
    UserTujianUI() = default;

    int m_kind = 0;
    int m_filter = 999;
    UserTujianTabBtn* m_tabBar = nullptr;
    UserTujianListUI* m_list = nullptr;
    int m_page = 0;
    bool m_kindChanged = false;
};
