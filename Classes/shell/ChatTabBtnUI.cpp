/*
 * Builds the two title bars of the chat screen and reports the user's choices as ChatEvents
 * instead of acting on them. Both create functions store their state before finishCreate, because
 * wqviewinit builds the view from it. A tab tap goes from the control through the tab's tag to
 * selectTab, which posts the channel. The conversation title posts its back event at once, but its
 * delete event only after the dialog's answer. Both destructors detach their listeners from the
 * controls.
 */
#include "shell/ChatTabBtnUI.h"

#include <algorithm>

#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "core/events/ChatEvent.h"
#include "data/PlayerInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "shell/ChatChannelType.h"
#include "shell/ChatDefine.h"
#include "ui/List.h"
#include "ui/MainDialog.h"
#include "ui/TabButton.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WarningDialog.h"

namespace {

void post(const char* name, engine::Array* payload) { WQEvent::dispatchEvent(ChatEvent::create(name, payload)); }

}  // namespace

// --- tabs ---------------------------------------------------------------------------------------

ChatTabBtnUI* ChatTabBtnUI::create(int channel) {
    auto* bar = new ChatTabBtnUI();
    const auto& tabs = ChatDefine::CHAT_TABBTNS;
    // The channel is turned into its position in CHAT_TABBTNS, since m_current, the tags and
    // selectTab all count positions. A channel found third gives 2; an unknown one gives 0.
    const auto found = std::find(tabs.begin(), tabs.end(), channel);
    bar->m_current = found == tabs.end() ? 0 : static_cast<int>(found - tabs.begin());
    return finishCreate(bar);
}

ChatTabBtnUI::~ChatTabBtnUI() {
    // The retain in wqviewinit keeps these pointers valid until here. The listener is removed
    // before the release, because a tab that outlives the bar would otherwise call a destroyed
    // target.
    for (TabButton* tab : m_tabs) {
        tab->removeTargetWithActionForControlEvents(this, engine::controlSelector(&ChatTabBtnUI::onTabTapped),
                                                    engine::ControlEvent::kTouchUpInside);
        tab->release();
    }
}

void ChatTabBtnUI::wqviewinit() {
    if (WQImage* background = WQImage::create("tabtitle.png")) addChild(background);
    engine::Array* rows = engine::Array::create();
    for (std::size_t i = 0; i < ChatDefine::CHAT_TABBTNS.size(); ++i) {
        const std::string stem = ChatChannelType::getTabLabelStem(ChatDefine::CHAT_TABBTNS[i]);
        TabButton* tab = TabButton::create();
        tab->initView({"tab_btn_s_1", "tab_btn_s_2"}, "", {stem + "0", stem + "1"});
        // The tag carries the position back to onTabTapped, while the name carries the channel
        // number, so the two can differ for the same tab.
        tab->setTag(static_cast<int>(i));
        tab->setName("chattab" + std::to_string(ChatDefine::CHAT_TABBTNS[i]));
        tab->setxas3(kTabWidth * static_cast<float>(i));
        tab->setyas3(0);
        // The look is set directly: selectTab would return early for the current index, and for
        // another it would post an event while the bar is still being built.
        tab->setselected(static_cast<int>(i) == m_current);
        tab->addTargetWithActionForControlEvents(this, engine::controlSelector(&ChatTabBtnUI::onTabTapped),
                                                 engine::ControlEvent::kTouchUpInside);
        // m_tabs holds plain pointers, so each tab gets its own reference here, balanced by the
        // release in the destructor.
        tab->retain();
        m_tabs.push_back(tab);
        rows->add(tab);
    }
    m_list = List::create(rows, 570, static_cast<int>(kTabHeight), 0, 0, engine::Size{kTabWidth, kTabHeight}, nullptr,
                          nullptr, true, true);
    addChild(m_list);
}

void ChatTabBtnUI::onTabTapped(engine::Object* sender, engine::ControlEvents /*event*/) {
    if (auto* tab = dynamic_cast<TabButton*>(sender)) selectTab(tab->getTag());
}

void ChatTabBtnUI::selectTab(int index) {
    // The range is checked against m_tabs, so before wqviewinit has run each index is refused. The
    // same check guards the CHAT_TABBTNS lookup below, as both have one entry per tab.
    if (index == m_current || index < 0 || index >= static_cast<int>(m_tabs.size())) return;
    for (std::size_t i = 0; i < m_tabs.size(); ++i) m_tabs[i]->setselected(static_cast<int>(i) == index);
    // Updated before the event is posted, so a listener that asks getCurrentTab sees the new tab.
    m_current = index;
    post(ChatEvent::CHAT_CHANNEL_CHANGED, engine::Array::createWith({engine::Integer::create(
                                              ChatDefine::CHAT_TABBTNS[static_cast<std::size_t>(index)])}));
}

// --- conversation title -------------------------------------------------------------------------

PrivateChatTitleUI* PrivateChatTitleUI::create(PlayerInfo* partner) {
    auto* title = new PrivateChatTitleUI();
    engine::assignRetained(title->m_partner, partner);
    return finishCreate(title);
}

PrivateChatTitleUI::~PrivateChatTitleUI() {
    // The buttons are null until wqviewinit has created them, hence the test.
    for (WQButton* button : {m_back, m_delete})
        if (button)
            button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&PrivateChatTitleUI::onButton),
                                                           engine::ControlEvent::kTouchUpInside);
    engine::safeRelease(m_partner);
}

void PrivateChatTitleUI::wqviewinit() {
    m_name = TextFieldManager::createCommonText(640, 60, m_partner ? m_partner->getName() : "",
                                                TextFieldManager::DEFAULT_FONT, 30, engine::Color3B{255, 233, 111});
    addChild(m_name);
    m_back = WQButton::create(BTN_BACK);
    m_back->setName(BTN_BACK);
    m_back->setxas3(5);
    m_back->setyas3(5);
    m_delete = WQButton::create(BTN_DELETE);
    m_delete->setName(BTN_DELETE);
    // Right-aligned with a margin of 5 in the 640 wide title: a button 60 wide starts at 575.
    m_delete->setxas3(640 - m_delete->getContentSize().width - 5);
    m_delete->setyas3(5);
    for (WQButton* button : {m_back, m_delete}) {
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&PrivateChatTitleUI::onButton),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button);
    }
}

void PrivateChatTitleUI::setTargetPlayer(PlayerInfo* partner) {
    // The partner may be null, which empties the title. Without a label yet, storing the partner
    // is enough, because wqviewinit reads the name from it.
    engine::assignRetained(m_partner, partner);
    if (m_name) m_name->setString(m_partner ? m_partner->getName() : "");
}

void PrivateChatTitleUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    if (sender == m_back) {
        post(ChatEvent::RETURN_FROMPRIRECORDS, engine::Array::create());
        return;
    }
    if (sender != m_delete) return;
    MainDialog* hub = RootServices::dialogHub();
    if (!hub) return;
    TextManager* texts = TextManager::getInstance();
    // Nothing is deleted at this point; the answer arrives in onDeleteAnswer. Without a dialog hub
    // the question can't be asked, so the tap has no effect.
    hub->showWarningDialog(this, texts->getTextByTid("tqd_236"), texts->getTextByTid("tqd_237"), 1,
                           engine::callfuncO(&PrivateChatTitleUI::onDeleteAnswer));
}

void PrivateChatTitleUI::onDeleteAnswer(engine::Object* result) {
    const auto* answer = engine::as<engine::Array>(result);
    // Only an array that starts with the integer 0 counts as consent. A null, an empty array,
    // another type or a 1 keeps the conversation.
    const auto* code = answer && answer->count() > 0 ? engine::as<engine::Integer>(answer->objectAt(0)) : nullptr;
    if (!code || code->getValue() != 0) return;
    // The delete event needs a partner id. With no partner there is none to send, so an OK just
    // leaves the conversation, as the back button does.
    if (m_partner)
        post(ChatEvent::DELETE_ALLPRICHATLIST,
             engine::Array::createWith({engine::Integer::create(m_partner->getPlayerId())}));
    else
        post(ChatEvent::RETURN_FROMPRIRECORDS, engine::Array::create());
}
