/*
 * Keeps one of two tabs selected and reports each change as an event. Both the build and the taps
 * go through select, so the highlight, the stored index and the event change together.
 */
#include "pvp_social/BiWuTagBtn.h"

#include <vector>

#include "core/CStringUtil.h"
#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "ui/TabButton.h"

BiWuTagBtn* BiWuTagBtn::create() { return finishCreate(new BiWuTagBtn()); }

void BiWuTagBtn::wqviewinit() {
    float x = 0;
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        std::vector<std::string> frames;
        std::vector<std::string> titles;
        CStringUtil::createTextureNameVector(frames, "tab_btn_", 1, 2);
        CStringUtil::createTextureNameVector(titles, i == 0 ? "label_dantiao_" : "label_choudi_", 1, 2);
        TabButton* tab = TabButton::create();
        tab->initView(frames, "", titles);
        tab->setName(i == 0 ? "tab_dantiao" : "tab_sudi");
        tab->setxas3(x);
        tab->setyas3(0);
        tab->addTargetWithActionForControlEvents(this, engine::controlSelector(&BiWuTagBtn::onTab),
                                                 engine::ControlEvent::kTouchUpInside);
        addChild(tab);
        m_tabs[i] = tab;
        // Each tab starts where the last one ended: if the first is 120 wide, the second sits at x
        // 120.
        x += tab->getwidth();
    }
    // Runs after the loop so that both tabs exist to be marked. m_selected starts at -1, so index
    // 0 counts as a change and its event is posted; a listener has to be registered before the bar
    // is created to hear it.
    select(0);
}

void BiWuTagBtn::onExit() {
    for (TabButton* tab : m_tabs)
        if (tab)
            tab->removeTargetWithActionForControlEvents(this, engine::controlSelector(&BiWuTagBtn::onTab),
                                                        engine::ControlEvent::kTouchUpInside);
    WQLayer::onExit();
}

void BiWuTagBtn::onTab(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    // The tapped tab is found by comparing pointers. The guard above covers listeners that remove
    // the bar during the post.
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i] == sender) select(static_cast<int>(i));
}

void BiWuTagBtn::select(int index) {
    if (index < 0 || index > 1 || index == m_selected) return;
    // Stored before the post, so a listener that calls getSelected() sees the new tab, and one
    // that selects the same index again returns at once without a second event.
    m_selected = index;
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i]) m_tabs[i]->setselected(static_cast<int>(i) == index);
    WQEvent::dispatchEvent(WQEvent::create(index == 0 ? DANTIAO : SUDI, engine::Array::create()));
}
