/*
 * Provides a top bar, a row of three tabs, a pager and a search box. The tabs, the pager and the
 * search box do not change the page themselves: they dispatch an event and leave the rest to its
 * listeners. Tabs 0 and 1 switch at once, while tab 2 first asks the server for the partner and
 * switches only when there is one. The index of the tab last switched to is kept apart from the
 * highlighting, which can be set on its own.
 */
#include "pvp_social/QiangQinBars.h"

#include "core/CStringUtil.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/BiWuTopBar.h"
#include "pvp_social/DuelRequests.h"
#include "ui/TabButton.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

QiangQinTopBar* QiangQinTopBar::create() { return finishCreate(new QiangQinTopBar()); }

void QiangQinTopBar::wqviewinit() { refreshGongJi(); }

// Builds a new inner bar instead of updating the old one, and also serves as the first build, when
// there is nothing to remove. The old bar goes first, so there is only one child bar at a time.
void QiangQinTopBar::refreshGongJi() {
    if (m_bar) m_bar->removeFromParentAndCleanup(true);
    m_bar = BiWuTopBar::create();
    addChild(m_bar);
}

void QiangQinTopBar::refreshNiLi() {
    if (m_bar) m_bar->refreshNiLi();
}

// --- tabs ---------------------------------------------------------------------------------------

namespace {
// Both lists are read by tab index: their order is the tab order, and each needs an entry for
// every element of m_tabs.
constexpr const char* kLabelPrefixes[] = {"label_xunyuan_", "label_fuqi_", "label_qinre_"};
constexpr const char* kTabNames[] = {"tab_zhaoqin", "tab_xialv", "tab_qinmi"};
}  // namespace

QiangQinTagBtn* QiangQinTagBtn::create() { return finishCreate(new QiangQinTagBtn()); }

// Lays the tabs out from left to right, each starting where the one before ends: with widths of
// 150 they stand at 0, 150 and 300.
void QiangQinTagBtn::wqviewinit() {
    float x = 0;
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        std::vector<std::string> frames;
        std::vector<std::string> labels;
        CStringUtil::createTextureNameVector(frames, "tab_btn_", 1, 2);
        CStringUtil::createTextureNameVector(labels, kLabelPrefixes[i], 1, 2);
        TabButton* tab = TabButton::create();
        tab->initView(frames, "", labels);
        tab->setName(kTabNames[i]);
        tab->setxas3(x);
        tab->setyas3(0);
        tab->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinTagBtn::onTab),
                                                 engine::ControlEvent::kTouchUpInside);
        addChild(tab);
        m_tabs[i] = tab;
        x += tab->getwidth();
    }
    // Only highlights the first tab; no event goes out while the bar is being built.
    mark(0);
}

// Takes the handlers off before the base class runs its own exit. The null test covers an exit
// before the tabs were made.
void QiangQinTagBtn::onExit() {
    for (TabButton* tab : m_tabs)
        if (tab)
            tab->removeTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinTagBtn::onTab),
                                                        engine::ControlEvent::kTouchUpInside);
    WQLayer::onExit();
}

TabButton* QiangQinTagBtn::getTab(int index) const {
    return index >= 0 && index < static_cast<int>(m_tabs.size()) ? m_tabs[static_cast<std::size_t>(index)] : nullptr;
}

// Changes the look only: m_index is untouched and no event is sent. An index that matches no tab
// leaves them all unselected.
void QiangQinTagBtn::mark(int index) {
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i]) m_tabs[i]->setselected(static_cast<int>(i) == index);
}

void QiangQinTagBtn::qinmiStateView() { mark(2); }

void QiangQinTagBtn::xialvStateView() { mark(1); }

void QiangQinTagBtn::onTab(engine::Object* sender, engine::ControlEvents /*event*/) {
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i] == sender) tap(static_cast<int>(i));
}

// Ignores the current tab and any index outside 0 to 2. For tab 2 neither m_index nor the
// highlighting changes here, so a refusal in onPartnerReply has nothing to undo.
void QiangQinTagBtn::tap(int index) {
    engine::RetainGuard keep(this);
    if (index == m_index || index < 0 || index > 2) return;
    if (index == 2) {
        duel_rules::send(QiangQinReq::GET_XIALV, engine::Array::create(), this,
                         engine::callfuncO(&QiangQinTagBtn::onPartnerReply));
        return;
    }
    m_index = index;
    mark(index);
    WQEvent::dispatchEvent(WQEvent::create(index == 0 ? ZHAOQIN : XIALV, engine::Array::create()));
}

// Finishes the switch to tab 2. A partner id of 0 or less shows the refusal text and leaves the
// current tab as it is; an id such as 1234 is stored, and only then does the tab change.
void QiangQinTagBtn::onPartnerReply(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::GET_XIALV);
    const int partner = reply.intAt(0, 0);
    if (partner <= 0) {
        RootServices::floatingMsg(TextManager::getInstance()->getTextByTid(NO_PARTNER_TID));
        return;
    }
    // Stored before the event below, so that its listeners already find the new partner id in the
    // user data.
    if (GlobalData::user) GlobalData::user->setPartnerId(partner);
    m_index = 2;
    mark(2);
    WQEvent::dispatchEvent(WQEvent::create(QINMI, engine::Array::create()));
}

// --- pager ---------------------------------------------------------------------------------------

QiangQinShowMoreUI* QiangQinShowMoreUI::create(const std::string& frame, const std::string& caption, float width,
                                               float height) {
    auto* pager = new QiangQinShowMoreUI();
    // The frame, caption and size must be set before finishCreate, because wqviewinit draws from
    // them.
    pager->m_frame = frame;
    pager->m_caption = caption;
    pager->m_width = width;
    pager->m_height = height;
    return finishCreate(pager);
}

void QiangQinShowMoreUI::wqviewinit() {
    if (WQScale9Image* bg = WQScale9Image::createScaleImage(m_frame, m_width, m_height)) {
        bg->setxas3(0);
        bg->setyas3(0);
        addChild(bg);
    }
    WQLabel* caption = TextFieldManager::createCommonText(m_width, m_height, m_caption, TextFieldManager::DEFAULT_FONT,
                                                          20, engine::Color3B{255, 255, 255});
    caption->sethAlign(engine::TextHAlignment::Center);
    caption->setvAlign(engine::TextVAlignment::Center);
    addChild(caption, 1);
    m_prev = WQButton::create("btn_prevpage_0.png");
    m_prev->setName("pre");
    m_prev->setxas3(27);
    m_prev->setyas3(38);
    m_next = WQButton::create("btn_nextpage_0.png");
    m_next->setName("next");
    m_next->setxas3(397);
    m_next->setyas3(38);
    for (WQButton* b : {m_prev, m_next}) {
        b->setOnlyWhereShown(true);  // the pager sits under a list's rows, scrolled with them
        b->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinShowMoreUI::onPage),
                                               engine::ControlEvent::kTouchUpInside);
        addChild(b, 1);
    }
}

// The pager scrolls with a list's rows, which moves it between cells (an exit and an entry
// each time): its handlers stay until it is destroyed.
QiangQinShowMoreUI::~QiangQinShowMoreUI() {
    for (WQButton* b : {m_prev, m_next})
        if (b)
            b->removeTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinShowMoreUI::onPage),
                                                      engine::ControlEvent::kTouchUpInside);
}

// The event carries a direction, "pre" or "next", and no page number, so the listener has to know
// the current page. A sender other than the previous button counts as "next".
void QiangQinShowMoreUI::onPage(engine::Object* sender, engine::ControlEvents /*event*/) {
    const char* word = sender == m_prev ? "pre" : "next";
    WQEvent::dispatchEvent(WQEvent::create(FAN_YE, engine::Array::createWith({engine::String::create(word)})));
}

// --- search ---------------------------------------------------------------------------------------

QiangQinSouSuoKuangUI* QiangQinSouSuoKuangUI::create(int a, int b) {
    auto* box = new QiangQinSouSuoKuangUI();
    box->valueinit(a, b);
    return finishCreate(box);
}

// The event's single entry is the text in the box at this moment; the search itself is up to the
// listener.
void QiangQinSouSuoKuangUI::dispathHandler() {
    WQEvent::dispatchEvent(WQEvent::create(SEARCH, engine::Array::createWith({engine::String::create(getText())})));
}
