/*
 * Builds a two-level tab bar and turns taps into WQEvents that carry a kind and a filter number.
 * initShow lays out the two main tabs, the scrolling row of category tabs and the arrows, taking
 * the row's contents from the table that filtersOf and namesOf pick for the kind. A category tap
 * moves the highlight and posts, while a main tap only posts: the row is not refilled here, so the
 * listener has to show a bar of the new kind. The static listX carries the scroll offset from one
 * bar to the next, written in onExit and read in initShow.
 */
#include "cards/UserTujianTabBtn.h"

#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/widget/TableView.h"
#include "ui/List.h"
#include "ui/TabButton.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

float UserTujianTabBtn::listX = 0;

namespace {

constexpr float kRowY = 79;
constexpr int kRowWidth = 483;
constexpr int kRowHeight = 58;
constexpr float kRowX = 79;
constexpr float kTabGap = 20;

// The filter and name tables are parallel: initShow pairs them by index, so 11 at index 5 goes
// with "star1". An entry added to one needs its partner at the same index of the other, because
// names[i] is read without a bounds check.
const std::vector<int> kHeroFilters{999, 0, 1, 2, 3, 11, 12, 13, 14, 15, 16};
const std::vector<std::string> kHeroNames{"quanbu", "qunxiong", "weiguo", "shuguo", "wuguo", "star1",
                                          "star2",  "star3",    "star4",  "star5",  "star6"};
const std::vector<int> kEquipmentFilters{26, 27, 28, 29};
const std::vector<std::string> kEquipmentNames{"wuqi", "hujia", "zuoqi", "bingshu"};

TabButton* tab(const std::string& background, const std::string& title0, const std::string& title1) {
    TabButton* button = TabButton::create();
    button->initView({background + "1.png", background + "2.png"}, "", {title0, title1});
    return button;
}

// The order matters: UserTujianUI::tabBtnClickHandler reads the kind at index 0 and the filter at
// index 1.
void post(const std::string& name, int kind, int filter) {
    WQEvent::dispatchEvent(WQEvent::create(
        name, engine::Array::createWith({engine::Integer::create(kind), engine::Integer::create(filter)})));
}

}  // namespace

UserTujianTabBtn* UserTujianTabBtn::create() { return finishCreate(new UserTujianTabBtn()); }

const std::vector<int>& UserTujianTabBtn::filtersOf(int kind) { return kind == 1 ? kEquipmentFilters : kHeroFilters; }

const std::vector<std::string>& UserTujianTabBtn::namesOf(int kind) { return kind == 1 ? kEquipmentNames : kHeroNames; }

void UserTujianTabBtn::initShow(int kind, int filter) {
    m_kind = kind;
    m_filter = filter;
    removeAllChildrenWithCleanup(true);
    // The vector holds plain pointers to the children just removed, so it is emptied before new
    // tabs are pushed.
    m_subTabs.clear();
    if (WQImage* strip = WQImage::create("tabtitle.png")) {
        strip->setxas3(0);
        strip->setyas3(0);
        addChild(strip);
    }
    m_heroesTab = tab("tab_btn_", "label_wujiang_1.png", "label_wujiang_2.png");
    m_heroesTab->setName("wujiang");
    m_heroesTab->setxas3(0);
    m_heroesTab->setyas3(0);
    m_equipmentTab = tab("tab_btn_", "label_zhuangbei_1.png", "label_zhuangbei_2.png");
    m_equipmentTab->setName("zhuangbei");
    m_equipmentTab->setxas3(m_heroesTab->getwidth());
    m_equipmentTab->setyas3(0);
    for (TabButton* main : {m_heroesTab, m_equipmentTab}) {
        main->addTargetWithActionForControlEvents(this, engine::controlSelector(&UserTujianTabBtn::onMainTab),
                                                  engine::ControlEvent::kTouchUpInside);
        addChild(main, 1);
    }
    (kind == 1 ? m_equipmentTab : m_heroesTab)->setselected(true);

    const std::vector<int>& filters = filtersOf(kind);
    const std::vector<std::string>& names = namesOf(kind);
    engine::Array* row = engine::Array::create();
    float cellWidth = 0;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        TabButton* sub = tab("tab_btn_s_", "label_tab_" + names[i] + "_0.png", "label_tab_" + names[i] + "_1.png");
        // The filter number doubles as the tab's name; onSubTab parses it back with std::stoi, so
        // it must stay numeric.
        sub->setName(std::to_string(filters[i]));
        sub->addTargetWithActionForControlEvents(this, engine::controlSelector(&UserTujianTabBtn::onSubTab),
                                                 engine::ControlEvent::kTouchUpInside);
        sub->setselected(i == 0);
        // The row uses one cell width for its tabs, that of the widest plus the gap: tabs of 90
        // and 110 give cells of 130.
        cellWidth = std::max(cellWidth, sub->getwidth() + kTabGap);
        m_subTabs.push_back(sub);
        row->add(sub);
    }
    m_list = List::create(row, kRowWidth, kRowHeight, 0, 0, engine::Size{cellWidth, static_cast<float>(kRowHeight)},
                          nullptr, nullptr, true, true);
    m_list->setxas3(kRowX);
    m_list->setyas3(kRowY);
    addChild(m_list);
    // An offset of 0 is the row's start, so there is nothing to restore.
    if (listX != 0) m_list->autoGo(listX, false);

    m_leftButton = WQButton::create("btn_left_up.png");
    m_leftButton->setxas3(20);
    m_leftButton->setyas3(kRowY);
    m_rightButton = WQButton::create("btn_right_up.png");
    // Mirrors the left arrow's margin of 20 on a 640 wide layout: a button 40 wide lands at 580.
    m_rightButton->setxas3(640 - m_rightButton->getwidth() - 20);
    m_rightButton->setyas3(kRowY);
    for (WQButton* arrow : {m_leftButton, m_rightButton}) {
        arrow->addTargetWithActionForControlEvents(this, engine::controlSelector(&UserTujianTabBtn::onArrow),
                                                   engine::ControlEvent::kTouchUpInside);
        addChild(arrow, 1);
    }
}

void UserTujianTabBtn::onExit() {
    // Read before the base class runs its own exit work. Without a list or table the earlier
    // offset stays.
    if (m_list && m_list->getTable()) listX = m_list->getTable()->getContentOffset().x;
    WQLayer::onExit();
}

void UserTujianTabBtn::onMainTab(engine::Object* sender, engine::ControlEvents /*event*/) {
    // Posting can make UserTujianUI remove this bar from the page, so the guard keeps the object
    // alive until the handler returns.
    engine::RetainGuard keep(this);
    const bool heroes = sender == m_heroesTab;
    TabButton* tapped = heroes ? m_heroesTab : m_equipmentTab;
    if (tapped->getselected()) return;
    (heroes ? m_equipmentTab : m_heroesTab)->setselected(false);
    tapped->setselected(true);
    m_kind = heroes ? 0 : 1;
    // These are the first entries of the two filter tables, matching the tab that initShow
    // highlights in a new bar.
    m_filter = heroes ? 999 : 26;
    post(heroes ? HEROS : EQUIPMENTS, m_kind, m_filter);
}

void UserTujianTabBtn::onSubTab(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    auto* tapped = dynamic_cast<TabButton*>(sender);
    if (!tapped) return;
    // Comparing names leaves one tab selected, since the filters within a table are distinct.
    // Tapping the selected tab again still posts.
    for (TabButton* sub : m_subTabs) sub->setselected(sub->getName() == tapped->getName());
    m_filter = std::stoi(tapped->getName());
    post(TAB_C_CLICK, m_kind, m_filter);
}

void UserTujianTabBtn::onArrow(engine::Object* sender, engine::ControlEvents /*event*/) {
    if (!m_list) return;
    if (sender == m_leftButton)
        m_list->right();
    else
        m_list->lift();
}
