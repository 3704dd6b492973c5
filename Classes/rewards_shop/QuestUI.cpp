/*
 * Builds the title and two tab buttons once, then keeps a single sub-panel below them that is
 * replaced on each tab change. A tap runs from onTab through selectTab, which updates the index
 * and the button states, to updateQuestView, which creates the matching panel. Both show functions
 * close the current panel first; called directly, they leave the selected index and the buttons as
 * they are.
 */
#include "rewards_shop/QuestUI.h"

#include <string>
#include <vector>

#include "core/CStringUtil.h"
#include "rewards_shop/DailyQuestUI.h"
#include "rewards_shop/MainQuestUI.h"
#include "ui/MainDialog.h"
#include "ui/ResLoader.h"
#include "ui/TabButton.h"
#include "ui/WQImage.h"

namespace {
constexpr float kTabX[] = {40, 160};
constexpr float kTabY = 96;
const char* const kTabCaptions[] = {"label_zhuxian_", "label_richang_"};
constexpr float kTitleHeight = 60;  // when its picture is missing
}  // namespace

QuestUI* QuestUI::create() { return finishCreate(new QuestUI()); }

void QuestUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    // The go buttons' picture comes with the unlock popup's sheet.
    ResLoader::create()->load("funcunlock", nullptr, nullptr);
    if (WQImage* title = WQImage::create("tabtitle.png")) {
        title->setxas3(0);
        title->setyas3(kTabTitleY);
        addChild(title);
        m_tabTitle = title;
    }
    for (std::size_t i = 0; i < QUEST_TABBTNS.size(); ++i) {
        std::vector<std::string> frames;
        std::vector<std::string> captions;
        CStringUtil::createTextureNameVector(frames, "tab_btn_", 1, 2);
        // The caption follows the value in QUEST_TABBTNS, but position and m_tabs slot follow the
        // loop index. Reordering that array would move the captions while slot 0 still opened the
        // main quests.
        CStringUtil::createTextureNameVector(captions, kTabCaptions[QUEST_TABBTNS[i]], 1, 2);
        TabButton* tab = TabButton::create();
        tab->setxas3(kTabX[i]);
        tab->setyas3(kTabY);
        tab->initView(frames, "", captions);
        tab->addTargetWithActionForControlEvents(this, engine::controlSelector(&QuestUI::onTab),
                                                 engine::ControlEvent::kTouchUpInside);
        tab->setselected(static_cast<int>(i) == m_selected);
        addChild(tab);
        m_tabs[i] = tab;
    }
    // Must agree with m_selected, which starts at 0 and has just highlighted the first tab.
    showMainQuestUI();
    showBackBar("renwu");
    if (MainDialog* dialogs = MainDialog::current()) dialogs->hideQuestNotify();
}

// Places the panel 2 units below the title. Without the title picture this is 160 + 60 + 2 = 222.
float QuestUI::subPanelY() const {
    const float height = m_tabTitle ? m_tabTitle->getContentSize().height : kTitleHeight;
    return kTabTitleY + height + 2;
}

void QuestUI::onTab(engine::Object* sender, engine::ControlEvents /*event*/) {
    for (int i = 0; i < 2; ++i)
        if (m_tabs[static_cast<std::size_t>(i)] == sender) selectTab(i);
}

void QuestUI::selectTab(int tab) {
    // A tap on the current tab ends here, so its panel is not rebuilt; updateQuestView() does that
    // when wanted.
    if (tab < 0 || tab > 1 || tab == m_selected) return;
    m_selected = tab;
    for (int i = 0; i < 2; ++i)
        if (TabButton* button = m_tabs[static_cast<std::size_t>(i)]) button->setselected(i == tab);
    updateQuestView();
}

void QuestUI::updateQuestView() {
    closeAllSubUI();
    if (m_selected == 0)
        showMainQuestUI();
    else
        showDailyQuestUI();
}

void QuestUI::closeAllSubUI() {
    if (m_sub) m_sub->removeFromParentAndCleanup(true);
    // The removal may destroy the panel, so the pointer is dropped with it and a second call does
    // nothing.
    m_sub = nullptr;
}

void QuestUI::showMainQuestUI() {
    closeAllSubUI();
    MainQuestUI* panel = MainQuestUI::create();
    panel->setxas3(0);
    panel->setyas3(subPanelY());
    addChild(panel);
    m_sub = panel;
}

void QuestUI::showDailyQuestUI() {
    closeAllSubUI();
    DailyQuestUI* panel = DailyQuestUI::create();
    panel->setxas3(0);
    panel->setyas3(subPanelY());
    addChild(panel);
    m_sub = panel;
}
