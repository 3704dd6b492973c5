/*
 * Turns hero picture names into portrait ids and back, draws the player's portrait, and runs the
 * two popups through which a new one is chosen. The portrait panel waits for its picture sheet,
 * then builds one slot from the profile in GlobalData. The menu popup hands its choice to a
 * callback and then posts CLOSE; the picture popup fills a grid by tab and posts CLOSE with the
 * chosen id. Taking a popup off the stage is left to the listener of CLOSE, and a done flag in
 * each lets it finish once.
 */
#include "cards/ZhujiaoTouxiangUI.h"

#include <algorithm>
#include <cctype>

#include "cards/BaseCardSlot.h"
#include "core/CStringUtil.h"
#include "core/GlobalData.h"
#include "core/HostBridge.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "core/WQEvent.h"
#include "data/SysCardInfo.h"
#include "data/TujianDefine.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"
#include "ui/BaseCardSlotList.h"
#include "ui/ImageSlot.h"
#include "ui/List.h"
#include "ui/ResLoader.h"
#include "ui/TabButton.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

namespace {

constexpr std::size_t kIdStart = 7;  // after "hero_h_"
constexpr std::size_t kIdLength = 11;
constexpr float kPortraitScale = 1.3f;
constexpr float kTabGap = 5;

std::string text(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

WQButton* button(WQLayer* parent, const char* picture, const char* name, float x, float y) {
    WQButton* made = WQButton::create(picture);
    made->setName(name);
    made->setxas3(x);
    made->setyas3(y);
    parent->addChild(made, 2);
    return made;
}

}  // namespace

// --- portrait rules ---------------------------------------------------------------------------

int zhujiao_portrait::portraitIdOf(const std::string& iconid) {
    // The length check comes first because substr throws when its start lies beyond the end.
    // "hero_h_1024.png" gives "1024.png", and the loop stops at the dot with 1024; "hero_h_x" has
    // no leading digit and gives -1.
    if (iconid.size() <= kIdStart) return -1;
    const std::string digits = iconid.substr(kIdStart, kIdLength);
    if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits.front()))) return -1;
    // Wide enough for eleven digits, so the sum can't overflow before the range check: 99999999999
    // fits here and then yields -1.
    long long value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        value = value * 10 + (c - '0');
    }
    // Eleven digits may exceed an int: such an id names no picture.
    return value > 0x7fffffff ? -1 : static_cast<int>(value);
}

std::string zhujiao_portrait::shownCustomPortrait(const std::string& link) {
    if (link.empty()) return "";
    if (HostCalls::isWebAddress(link)) return link;
    engine::log("portrait: a custom portrait that is no web address is not shown");
    return "";
}

// Builds the kind of name that portraitIdOf takes apart: id 12 asks for "hero_h_12.png".
ImageSlot* zhujiao_portrait::slotFor(int portraitId, const std::string& customLink) {
    return ImageSlot::create("hero_h_" + std::to_string(portraitId) + ".png", 0, shownCustomPortrait(customLink));
}

// --- the panel's portrait ---------------------------------------------------------------------

ZhujiaoTouxiangUI* ZhujiaoTouxiangUI::create() { return finishCreate(new ZhujiaoTouxiangUI()); }

void ZhujiaoTouxiangUI::wqviewinit() {
    // The slot is built in the callback, so m_slot stays null until the sheet has been reported.
    ResLoader::create()->load("heroicon", this, engine::callfuncO(&ZhujiaoTouxiangUI::sheetLoaded));
}

void ZhujiaoTouxiangUI::sheetLoaded(engine::Object* /*object*/) { initshow(); }

void ZhujiaoTouxiangUI::initshow() {
    // Clears the former slot, so repeated calls leave one portrait. Without a loaded profile the
    // id is 0 and the link empty.
    removeAllChildrenWithCleanup(true);
    const UserBaseData* profile = GlobalData::user ? GlobalData::user->getUserBaseData() : nullptr;
    m_slot =
        zhujiao_portrait::slotFor(profile ? profile->getPortraitId() : 0, profile ? profile->getCustomPortrait() : "");
    m_slot->setxas3(12);
    m_slot->setyas3(12);
    m_slot->setScale(kPortraitScale);
    addChild(m_slot);
}

// --- system or custom ---------------------------------------------------------------------------

ZhujiaoTouxiangMenuUI* ZhujiaoTouxiangMenuUI::create() { return finishCreate(new ZhujiaoTouxiangMenuUI()); }

ZhujiaoTouxiangMenuUI::~ZhujiaoTouxiangMenuUI() { engine::safeRelease(m_callback); }

void ZhujiaoTouxiangMenuUI::wqviewinit() {
    m_callback = WQCallbackContainer::create();
    // Retained because setcallback and finish use it long after this method; the destructor drops
    // that reference.
    m_callback->retain();
    initType(0, true);
    setTitle(text("tqd_858"));
    setNeedClose(true);
    if (WQImage* picture = WQImage::create("touxiang.png")) {
        picture->setxas3((640 - picture->getwidth()) / 2);
        picture->setyas3(160);
        addChild(picture, 1);
    }
    const float y = getBottomButtonPosY();
    m_systemButton = button(this, "btn_systouxiang_0.png", "systouxiang", getLeftButtonX(), y);
    m_customButton = button(this, "btn_customtouxiang_0.png", "customtouxiang", getRightButtonX(), y);
    for (WQButton* each : {m_systemButton, m_customButton})
        each->addTargetWithActionForControlEvents(this, engine::controlSelector(&ZhujiaoTouxiangMenuUI::onButton),
                                                  engine::ControlEvent::kTouchUpInside);
}

void ZhujiaoTouxiangMenuUI::setcallback(engine::Object* target, engine::SelCallFuncO selector) {
    m_callback->setCallBackFunc(target, selector, nullptr);
}

void ZhujiaoTouxiangMenuUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    finish(sender == m_systemButton ? 1 : 2);
}

void ZhujiaoTouxiangMenuUI::returnHandler() { finish(0); }

void ZhujiaoTouxiangMenuUI::finish(int choice) {
    // A second tap, or a close after a choice, ends here, so the callback and CLOSE go out once.
    if (m_done) return;
    m_done = true;
    // The callback or a CLOSE listener may drop the last reference to this popup, as
    // ZhujiaoUI::hideTouxiangMenu can by removing it; the guard keeps the members valid until the
    // method ends.
    engine::RetainGuard keep(this);
    // The choice is delivered before CLOSE, so on 1 ZhujiaoUI opens the hero pictures while this
    // menu is still in place and removes the menu afterwards.
    m_callback->useCallback(engine::Integer::create(choice));
    m_callback->clearCallback();
    WQEvent::dispatchEvent(WQEvent::create(CLOSE));
}

// --- the hero pictures ------------------------------------------------------------------------

ZhujiaoTouxiangSelector* ZhujiaoTouxiangSelector::create() { return finishCreate(new ZhujiaoTouxiangSelector()); }

ZhujiaoTouxiangSelector::~ZhujiaoTouxiangSelector() { engine::safeRelease(m_tabRow); }

void ZhujiaoTouxiangSelector::wqviewinit() {
    initType(0, true);
    setTitle(text("tqd_858"));
    setNeedClose(true);
    const float frameX = getBackground() ? getBackground()->getxas3() : 46;
    const float frameY = getBackground() ? getBackground()->getyas3() : 45;
    m_okButton = button(this, "btn_queding_0.png", "queding", getCenterButtonX(), getBottomButtonPosY());
    m_okButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&ZhujiaoTouxiangSelector::onOk),
                                                    engine::ControlEvent::kTouchUpInside);

    m_tabRow = engine::Array::create();
    m_tabRow->retain();
    float tabWidth = 0;
    // The index and tag tables are read side by side, so entry i of both must describe the same
    // tab.
    for (std::size_t i = 0; i < TujianDefine::tab_c_type_heros_btns_index.size(); ++i) {
        std::vector<std::string> frames;
        std::vector<std::string> titles;
        CStringUtil::createTextureNameVector(frames, "tab_btn_s_", 1, 2);
        CStringUtil::createTextureNameVector(
            titles, std::string("label_tab_") + TujianDefine::tab_c_type_heros_btns_tag[i] + "_", 0, 2);
        TabButton* tab = TabButton::create();
        tab->initView(frames, "", titles);
        tab->setName(std::to_string(TujianDefine::tab_c_type_heros_btns_index[i]));
        // onTab reads this tag back as the filter for the grid.
        tab->setTag(TujianDefine::tab_c_type_heros_btns_index[i]);
        tab->setselected(i == 0);
        tab->addTargetWithActionForControlEvents(this, engine::controlSelector(&ZhujiaoTouxiangSelector::onTab),
                                                 engine::ControlEvent::kTouchUpInside);
        // The widest tab sets the cell width of the whole row: with 90 as the maximum, cells are
        // 95 wide.
        tabWidth = std::max(tabWidth, tab->getwidth());
        m_tabs.push_back(tab);
        m_tabRow->add(tab);
    }
    const float frameWidth = DIBAN_WIDTH;
    m_tabList = List::create(m_tabRow, static_cast<int>(frameWidth - 108), 60, 0, 0,
                             engine::Size{tabWidth + kTabGap, 68}, nullptr, nullptr, true, true);
    m_tabList->setxas3(frameX + 56);
    m_tabList->setyas3(frameY + 100);
    addChild(m_tabList, 1);

    m_grid = BaseCardSlotList::create(frameWidth - 60, 360, 5);
    m_grid->setneedShowSel(true);
    m_grid->setxas3(frameX + 30);
    m_grid->setyas3(frameY + 168);
    addChild(m_grid, 1);
    m_grid->setshowdatas(SysDataConfig::getTujianData(0, 999));
}

void ZhujiaoTouxiangSelector::onTab(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    auto* tapped = dynamic_cast<TabButton*>(sender);
    if (!tapped) return;
    for (TabButton* tab : m_tabs) tab->setselected(tab == tapped);
    m_grid->setshowdatas(SysDataConfig::getTujianData(0, tapped->getTag()));
}

// Each step may yield null: no grid, no selected cell, a cell of another type, or data that is no
// hero row. These cases end in -1, the same value an icon name without a number gives.
int ZhujiaoTouxiangSelector::selectedPortraitId() const {
    auto* cell = dynamic_cast<BaseCardSlot*>(m_grid ? m_grid->getcursel() : nullptr);
    const auto* row = cell ? engine::as<SysCardInfo>(cell->getdata()) : nullptr;
    return row ? zhujiao_portrait::portraitIdOf(row->getIconid()) : -1;
}

void ZhujiaoTouxiangSelector::onOk(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    finish(selectedPortraitId());
}

// Closing posts the same -1 as OK without a selection, which ZhujiaoUI takes as no change.
void ZhujiaoTouxiangSelector::returnHandler() { finish(-1); }

void ZhujiaoTouxiangSelector::finish(int portraitId) {
    if (m_done) return;
    m_done = true;
    // Listeners run inside the dispatch and may remove this popup, so it is held until the call
    // returns.
    engine::RetainGuard keep(this);
    WQEvent::dispatchEvent(WQEvent::create(CLOSE, engine::Array::createWith({engine::Integer::create(portraitId)})));
}
