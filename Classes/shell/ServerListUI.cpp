/*
 * Builds the server chooser from the login data in up to three sections, recent, newest and all
 * servers, one below the other. wqviewinit carries the vertical position in g, and entriesOf sets
 * the rows out in two columns of ServerItem layers, which stand either directly on this layer or
 * inside a List. A tap on an entry posts SERVER_SELECTED with the server id and then CLOSE, while
 * the back button posts CLOSE alone. Neither removes the list directly; closing is left to the
 * event.
 */
#include "shell/ServerListUI.h"

#include <algorithm>

#include "core/DesignSize.h"
#include "core/ErrorStringUtil.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "core/events/LoginEvent.h"
#include "data/SysServerInfo.h"
#include "data/UserLoginData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/Touch.h"
#include "ui/List.h"
#include "ui/MaskImage.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

constexpr float kLeft = 50.0f;
constexpr float kListWidth = 560.0f;
constexpr float kContentWidth = 590.0f;
constexpr float kBoardTop = 50.0f;
constexpr engine::Color3B kSectionColor{249, 234, 104};

// Two entries share a row and an odd one gets its own: 5 entries need 3 rows, 0 entries need none.
int rowsFor(std::size_t entries) { return static_cast<int>((entries + 1) / 2); }

}  // namespace

// --- one entry ---

ServerItem* ServerItem::create(SysServerInfo* row) {
    if (!row) return nullptr;
    auto* item = new ServerItem();
    // The row has to be in place before finishCreate, since wqviewinit builds nothing without it.
    item->m_row.reset(row);
    item->m_serverId = row->getId();
    return finishCreate(item);
}

void ServerItem::wqviewinit() {
    SysServerInfo* row = m_row.get();
    if (!row) return;
    engine::Size picture{kWidth, kHeight};
    if (WQImage* background = WQImage::create(BACKGROUND_FRAME)) {
        addChild(background);
        picture = background->getContentSize();
    }
    // Entries stand closer than their nominal size: the hit area is the picture, so that
    // neighbours never share a tap.
    SetRealSize({std::min(picture.width, kWidth), std::min(picture.height, kHeight)});
    // Centres text boxes of height kHeight on the picture. A picture 10 points lower than kHeight
    // gives -5, so the boxes overhang it equally above and below.
    const float textTop = (picture.height - kHeight) / 2.0f;

    WQLabel* name = TextFieldManager::createCommonText(300, kHeight, row->getName(), TextFieldManager::DEFAULT_FONT, 22,
                                                       TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    name->sethAlign(engine::TextHAlignment::Left);
    name->setxas3(10);
    name->setyas3(textTop);
    addChild(name);

    const int state = row->getState();
    // State 0 and STATE_REFUSED are shown in red, every other state in green.
    const bool closed = state == 0 || state == SysServerInfo::STATE_REFUSED;
    WQLabel* stateLabel = TextFieldManager::createCommonText(
        290, kHeight, ErrorStringUtil::getServerStateStr(state), TextFieldManager::DEFAULT_FONT, 22,
        closed ? TextFieldManager::RED_TEXT_COLOR : TextFieldManager::GREEN_TEXT_COLOR);
    stateLabel->sethAlign(engine::TextHAlignment::Right);
    stateLabel->setStrokeInfo(engine::colors::kBlack, 0, 0, 1, false);
    stateLabel->setxas3(picture.width - 10 - 290);
    stateLabel->setyas3(textTop);
    addChild(stateLabel);
}

void ServerItem::onEnter() {
    WQLayer::onEnter();
    wqEnableTouch(true);
}

void ServerItem::onExit() {
    // Touch goes off before the base class leaves, the reverse of the order in onEnter.
    wqEnableTouch(false);
    WQLayer::onExit();
}

bool ServerItem::onTouchBegan(engine::Touch* touch) {
    // The base hit test alone is not enough: List::isPointShown must accept the point too before
    // the entry takes the touch.
    return WQLayer::onTouchBegan(touch) && List::isPointShown(this, touch->getLocation());
}

void ServerItem::onTouchEnded(engine::Touch* touch) {
    if (!isRunning() || !NeedReactTouchEnd(touch)) return;
    engine::RetainGuard self(this);  // the close may take the list, and this entry, away
    // The choice goes out before CLOSE, so that it is announced while the list has not yet been
    // told to close.
    WQEvent::dispatchEvent(LoginEvent::create(ServerListUI::SERVER_SELECTED,
                                              engine::Array::createWith({engine::Integer::create(m_serverId)})));
    WQEvent::dispatchEvent(WQEvent::create(ServerListUI::CLOSE, engine::Array::create()));
}

// --- the list ---

ServerListUI* ServerListUI::create() { return finishCreate(new ServerListUI()); }

void ServerListUI::addHeader() {
    if (MaskImage* mask = MaskImage::create("cardmask.png", design_size::kWidth, design_size::kHeight, 0.65f, false)) {
        mask->setxas3(0);
        mask->setyas3(0);
        addChild(mask);
    }
    // Without the board picture this stays 0 and the back button is placed at x 418.
    float boardLeft = 0;
    if (WQImage* board = WQImage::create("diban_server_title.png")) {
        boardLeft = (design_size::kWidth - board->getwidth()) / 2.0f;
        board->setxas3(boardLeft);
        board->setyas3(kBoardTop);
        addChild(board);
    }
    if (WQImage* title = WQImage::create("label_serverlist.png")) {
        title->setxas3((design_size::kWidth - title->getwidth()) / 2.0f);
        title->setyas3(kBoardTop + 15);
        addChild(title);
    }
    m_backButton = WQButton::create("btn_fanhui.png");
    m_backButton->setxas3(boardLeft + 418);
    m_backButton->setyas3(kBoardTop - 25);
    m_backButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&ServerListUI::onBack),
                                                      engine::ControlEvent::kTouchUpInside);
    addChild(m_backButton);
}

void ServerListUI::addSectionLabel(const std::string& textId, float y) {
    WQLabel* label = TextFieldManager::createCommonText(540, 40, TextManager::getInstance()->getTextByTid(textId),
                                                        TextFieldManager::DEFAULT_FONT, 22, kSectionColor);
    label->setStrokeInfo(engine::colors::kBlack, 0, 0, 1, false);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setxas3(kLeft);
    label->setyas3(y);
    addChild(label);
}

WQLayer* ServerListUI::entriesOf(engine::Array* rows) {
    WQLayer* box = WQLayer::create();
    int position = 0;
    // position counts the entries made, not the objects read, so an object that gives no entry
    // leaves no gap. The sixth entry has position 5 and goes to the second column, two row steps
    // down.
    for (engine::Object* object : *rows) {
        ServerItem* item = ServerItem::create(engine::as<SysServerInfo>(object));
        if (!item) continue;
        item->setxas3(position % 2 == 0 ? 0.0f : kColumnStep);
        item->setyas3(kRowStep * static_cast<float>(position / 2));
        box->addChild(item);
        ++position;
    }
    return box;
}

void ServerListUI::wqviewinit() {
    addHeader();
    UserLoginData* login = GlobalData::userLoginData;
    // Without login data an empty list lets the rest of the layout run, and the headings for the
    // newest and all servers still appear.
    engine::Array* all = login ? login->getServerInfoList() : engine::Array::create();

    // Recent servers: ids the account record no longer lists a server for are left out.
    engine::Array* recent = engine::Array::create();
    if (engine::Array* ids = login ? login->getRecentServers() : nullptr)
        for (engine::Object* id : *ids)
            if (auto* boxed = engine::as<engine::Integer>(id))
                if (SysServerInfo* row = login->getServerInfoById(boxed->getValue())) recent->add(row);

    // g is the top of the newest section. With no recent servers that section moves up to 140,
    // where the recent heading would stand.
    float g = 140;
    if (!recent->empty()) {
        addSectionLabel("tqd_297", 140);
        WQLayer* box = entriesOf(recent);
        m_recentBox.reset(box);
        const int rows = rowsFor(recent->count());
        if (static_cast<int>(recent->count()) <= kRecentWithoutScroll) {
            box->setxas3(kLeft);
            box->setyas3(190);
            addChild(box);
            // The next heading follows the last row: two rows put it at 190 plus twice kRowStep.
            g = kRowStep * static_cast<float>(rows) + 190;
        } else {
            // The content is as tall as its rows, so that every recent server can be scrolled to.
            const float height = std::max(210.0f, kRowStep * static_cast<float>(rows));
            m_recentList = List::create(box, static_cast<int>(kListWidth), 200, 0, 0, {kContentWidth, height}, nullptr,
                                        nullptr, false, true);
            m_recentList->setxas3(kLeft);
            m_recentList->setyas3(190);
            addChild(m_recentList);
            // The scrolling view ends at 190 + 200 = 390, ten points above the next heading,
            // however many recent servers there are.
            g = 400;
        }
    }

    // The newest servers: the last of the list, then the one before it, when there are any.
    addSectionLabel("tqd_298", g);
    engine::Array* newest = engine::Array::create();
    const std::size_t count = all->count();
    // count is unsigned, so the two checks keep count - 1 and count - 2 from wrapping round. With
    // 5 servers the indexes taken are 4 and 3.
    if (count >= 1) newest->add(all->objectAt(count - 1));
    if (count >= 2) newest->add(all->objectAt(count - 2));
    WQLayer* newestBox = entriesOf(newest);
    m_newestBox.reset(newestBox);
    newestBox->setxas3(kLeft);
    newestBox->setyas3(g + 50);
    addChild(newestBox);

    // At most two newest entries make at most one row, so this offset can be fixed and needs no
    // row count.
    addSectionLabel("tqd_299", g + 120);
    WQLayer* allBox = entriesOf(all);
    m_allBox.reset(allBox);
    const engine::Size content{kContentWidth, kRowStep * static_cast<float>(rowsFor(count))};
    // The height shrinks as g grows, so the view ends at the same place: g = 140 gives 310 + 580 =
    // 890, and g = 400 gives 570 + 320 = 890.
    m_allList = List::create(allBox, static_cast<int>(kListWidth), static_cast<int>(720 - g), 0, 0, content, nullptr,
                             nullptr, false, true);
    m_allList->setxas3(kLeft);
    m_allList->setyas3(g + 170);
    addChild(m_allList);
}

// Posts no SERVER_SELECTED, so going back announces no choice.
void ServerListUI::onBack(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    WQEvent::dispatchEvent(WQEvent::create(CLOSE, engine::Array::create()));
}
