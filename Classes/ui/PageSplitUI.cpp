/*
 * Shows a page number between two buttons and steps through a given number of pages. A click moves
 * the page by one, updateState then refreshes the buttons and the label, and postPage tells the
 * listeners last, so they find a switcher that already matches the event. Creation runs
 * updateState as well but posts nothing.
 */
#include "ui/PageSplitUI.h"

#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "ui/CommonTitleBgUI.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

PageSplitUI* PageSplitUI::create(int current, int count) {
    auto* switcher = new PageSplitUI();
    // Both numbers must be set before the view is built, because building ends in updateState,
    // which reads them.
    switcher->m_page = current;
    switcher->m_count = count;
    return finishCreate(switcher);
}

void PageSplitUI::wqviewinit() { initControls(); }

void PageSplitUI::initControls() {
    addChild(CommonTitleBgUI::create(620, 180, 0));
    SetRealSize({620, 180});

    m_prev = WQButton::create("btn_prevpage_0.png");
    m_prev->setxas3(50);
    m_prev->setyas3(50);
    m_prev->addTargetWithActionForControlEvents(this, engine::controlSelector(&PageSplitUI::onPrev),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(m_prev);

    m_label = TextFieldManager::createCommonText(250, 35, "", TextFieldManager::DEFAULT_FONT, 26,
                                                 TextFieldManager::BLACK_TEXT_COLOR);
    m_label->setxas3(190);
    m_label->setyas3(50);
    addChild(m_label);

    m_next = WQButton::create("btn_nextpage_0.png");
    m_next->setxas3(438);
    m_next->setyas3(50);
    m_next->addTargetWithActionForControlEvents(this, engine::controlSelector(&PageSplitUI::onNext),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(m_next);

    // Comes last because updateState uses both buttons and the label without null checks.
    updateState();
}

void PageSplitUI::updateState() {
    if (m_page < 1) m_page = 1;
    // The upper limit is applied second and so wins: page 3 of 0 becomes page 0, where the next
    // button is disabled and neither branch below touches the previous one.
    if (m_page > m_count) m_page = m_count;
    if (m_page > 1)
        m_prev->setEnable(true);
    else if (m_page == 1)
        m_prev->setEnable(false);
    m_next->setEnable(m_page < m_count);
    TextManager* texts = TextManager::getInstance();
    m_label->setString(texts->getTextByTid("tqd_244") + std::to_string(m_page) + texts->getTextByTid("tqd_245"));
}

void PageSplitUI::postPage() {
    WQEvent::dispatchEvent(WQEvent::create(PAGE_CHANGED, engine::Array::createWith({engine::Integer::create(m_page)})));
}

void PageSplitUI::onPrev(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // The range is checked here as well as through the button state, so a click on page 1 changes
    // and posts nothing.
    if (m_page <= 1) return;
    --m_page;
    updateState();
    postPage();
}

void PageSplitUI::onNext(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (m_page >= m_count) return;
    ++m_page;
    updateState();
    postPage();
}
