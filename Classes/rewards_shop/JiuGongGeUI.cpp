/*
 * Runs the nine-grid lottery page: it asks the server for the deal, lays out the cells, counts the
 * deal down and handles the flip and draw buttons. In a draw the server names the winning card
 * first, and the light then walks the grid on a timer until it reaches that card or the player
 * stops it. The chosen cell posts SELECTED, on which the page removes its mask and sends the card
 * to be confirmed; the reward is given from that last reply. The mask doubles as the sign that a
 * draw of this page is under way.
 */
#include "rewards_shop/JiuGongGeUI.h"

#include <cstdlib>
#include <string>

#include "core/CStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/SysCardInfo.h"
#include "data/UserData.h"
#include "data/UserResourceExchangeInfo.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/fx/ArmatureDataManager.h"
#include "managers/SysDataConfig.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/JiuGongGeItemUI.h"
#include "ui/MaskImage.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
namespace rules = jiugongge_rules;
using Req = JiuGongGeReq;

// Shared by the texts made through label; the two cost numbers use the white text colour instead.
constexpr engine::Color3B kLabelColour{254, 241, 206};
constexpr float kColumnStep = 161;
constexpr float kRowStep = 167;
constexpr const char* kFlipName = "fanpai";
constexpr const char* kDrawName = "chouka";
// The card face is taller than a grid row: the cells are drawn smaller so that none overlaps.
constexpr float kCellScale = 0.85f;

int lrandIndex(int count) {
    if (count <= 0) return 0;
    // lrand48 gives 0 to 2147483647, so the quotient stays below 1. With count 9, a draw of
    // 1073741824 gives 0.5 * 9 = 4.5 and so index 4.
    const int i = static_cast<int>(static_cast<double>(lrand48()) / 2147483648.0 * count);
    return i < count ? i : count - 1;
}
// One source for every page in the process; setRandom replaces it, and null brings back
// lrandIndex.
rules::Random g_random = &lrandIndex;

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

void floatText(const char* tid) { RootServices::floatingMsg(text(tid)); }

WQLabel* label(float w, float h, const std::string& content, int size, engine::TextHAlignment align, float x, float y) {
    WQLabel* l = TextFieldManager::createCommonText(w, h, content, TextFieldManager::DEFAULT_FONT, size, kLabelColour);
    l->sethAlign(align);
    l->setvAlign(engine::TextVAlignment::Center);
    l->setxas3(x);
    l->setyas3(y);
    return l;
}

void applyChange(engine::Object* packet) {
    // A reply entry that is not an array means no change, and without a user there is nothing to
    // apply it to.
    if (!GlobalData::user || !engine::as<engine::Array>(packet)) return;
    UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
    change->loadFromPack(packet);
    GlobalData::user->exchangeResource(change);
}
}  // namespace

void JiuGongGeUI::setRandom(rules::Random random) { g_random = random ? random : &lrandIndex; }

JiuGongGeUI* JiuGongGeUI::create() { return finishCreate(new JiuGongGeUI()); }

JiuGongGeUI::~JiuGongGeUI() {
    // Removed here so that the centre does not call a destroyed page.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // Drops the armature data that wqviewinit registered under the same EXPORT key.
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(EXPORT);
}

void JiuGongGeUI::wqviewinit() {
    ResLoader::create()->load("huodong", nullptr, nullptr);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animate/chouka/chouka0.png",
                                                                    "animate/chouka/chouka0.plist", EXPORT);
    m_grid = WQLayer::create();
    m_grid->setxas3(160);
    m_grid->setyas3(109);
    addChild(m_grid);
    addChild(label(100, 30, text("tqd_356"), 18, engine::TextHAlignment::Right, 228, 0));
    m_countdown = label(90, 30, "00:00:00", 18, engine::TextHAlignment::Left, 328, 0);
    addChild(m_countdown);
    addChild(label(440, 30, text("tqd_357"), 18, engine::TextHAlignment::Center, 100, 525));
    for (float x : {100.0f, 323.0f})
        if (WQImage* plate = WQImage::create("diban_moji.png")) {
            plate->setxas3(x);
            plate->setyas3(610);
            addChild(plate);
        }
    // Builds a button with its price icon and number. The label comes back through the reference,
    // so setCosts can rewrite it later; the name is what onButton uses to tell the two buttons
    // apart.
    auto makeButton = [this](const char* frame, const char* name, float x, float iconX, WQLabel*& cost) {
        WQButton* button = WQButton::create(frame);
        button->setName(name);
        button->setxas3(x);
        button->setyas3(545);
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&JiuGongGeUI::onButton),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button);
        if (WQImage* icon = WQImage::create("yuanbao_icon.png")) {
            icon->setxas3(iconX);
            icon->setyas3(623);
            addChild(icon);
        }
        cost = TextFieldManager::createCommonText(100, 36, "0", TextFieldManager::DEFAULT_FONT, 22,
                                                  TextFieldManager::WHITE_TEXT_COLOR);
        cost->sethAlign(engine::TextHAlignment::Left);
        cost->setvAlign(engine::TextVAlignment::Center);
        // The number starts 42 to the right of its icon, so moving the icon moves both.
        cost->setxas3(iconX + 42);
        cost->setyas3(623);
        addChild(cost);
        return button;
    };
    m_flip = makeButton("btn_fanpai.png", kFlipName, 121, 126, m_flipLabel);
    m_draw = makeButton("btn_choujiang.png", kDrawName, 344, 347, m_drawLabel);
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, engine::callfuncO(&JiuGongGeUI::onSelected), JiuGongGeItemUI::SELECTED);
    centre->addObserver(this, engine::callfuncO(&JiuGongGeUI::onMaskTouched), MaskImage::MASK_TOUCHED);
    // The grid stays empty until this reply arrives; onData then fills it with cards or with
    // backs.
    send(Req::GET_JIUGONGGE_DATA, engine::Array::create(), engine::callfuncO(&JiuGongGeUI::onData));
}

void JiuGongGeUI::onExit() {
    WQLayer::onExit();
    // The countdown and both light timers stop when the page leaves the stage, so a draw in
    // progress does not walk on.
    stopCountdown();
    unschedule(&JiuGongGeUI::onStep);
    unschedule(&JiuGongGeUI::onNearFound);
    for (WQButton* button : {m_flip, m_draw})
        if (button)
            button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&JiuGongGeUI::onButton),
                                                           engine::ControlEvent::kTouchUpInside);
}

void JiuGongGeUI::send(const char* command, engine::Array* params, engine::SelCallFuncO selector) {
    CNetWorkManager* net = Global::getNetworkManager();
    // Without a connection the command is dropped and the selector is not called from here, so
    // callers must not count on a reply.
    if (!net) {
        engine::log("JiuGongGeUI: no connection for %s", command);
        return;
    }
    net->getDataManager()->sendCmd(command, params, this, selector, kTimeout);
}

JiuGongGeItemUI* JiuGongGeUI::itemOfCell(int cell) const {
    // The items are stored by screen position, not by cell number: cell 8 sits at index 4. A
    // lookup by cell therefore has to search.
    for (JiuGongGeItemUI* item : m_items)
        if (item && item->getCellNumber() == cell) return item;
    return nullptr;
}

rules::Taken JiuGongGeUI::taken() const {
    rules::Taken out{};
    for (int c = 0; c < rules::kCells; ++c) {
        const JiuGongGeItemUI* item = itemOfCell(c);
        // A cell without an item counts as free.
        out[static_cast<std::size_t>(c)] = item && item->isObtained();
    }
    return out;
}

std::array<int, rules::kCells> JiuGongGeUI::cards() const {
    std::array<int, rules::kCells> out{};
    for (int c = 0; c < rules::kCells; ++c) {
        const JiuGongGeItemUI* item = itemOfCell(c);
        // Face-down and missing cells give 0.
        out[static_cast<std::size_t>(c)] = item ? item->getCardId() : 0;
    }
    return out;
}

// --- the deal --------------------------------------------------------------------------------

void JiuGongGeUI::setCosts() {
    // The labels must exist, so this runs only after wqviewinit has built both buttons.
    m_flipLabel->setString(std::to_string(m_flipCost));
    m_drawLabel->setString(std::to_string(m_drawCost));
}

void JiuGongGeUI::onData(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, Req::GET_JIUGONGGE_DATA);
    // A nonzero first value together with a card list means a deal is open. Any other reply is
    // read by the shorter layout below, where the stored value sits at index 2 instead of 5.
    if (reply.intAt(0) != 0 && reply.hasArray(4)) {
        m_flipCost = reply.intAt(1);
        m_drawCost = reply.intAt(2);
        m_seconds = reply.intAt(3);
        m_stored = reply.intAt(5);
        m_countdown->setString(CStringUtil::makeTimeLeftString(m_seconds));
        startCountdown();
        showFanPaiHandler(reply.arrayAt(4), false);
    } else {
        m_flipCost = reply.intAt(1);
        m_stored = reply.intAt(2);
        m_countdown->setString("00:00:00");
        // With only card backs there is nothing to draw; onFlip enables the button again once
        // cards are dealt.
        m_draw->setEnable(false);
        showshowKongPai();
    }
    setCosts();
}

void JiuGongGeUI::clearGrid() {
    // The grid lets go of its children first, while m_itemsHeld still holds them; the raw pointers
    // are cleared before that last hold goes.
    m_grid->removeAllChildrenWithCleanup(true);
    m_items.fill(nullptr);
    m_itemsHeld.reset(engine::Array::create());
}

void JiuGongGeUI::showFanPaiHandler(engine::Array* cardList, bool growIn) {
    clearGrid();
    for (int j = 0; j < rules::kCells; ++j) {
        // Here j is the screen position and cell the index in the server's list. For j = 5 the
        // cell is 7, placed in column 2 and row 1, at x 322 and y 167.
        const int cell = rules::tGeZiShunXu[static_cast<std::size_t>(j)];
        const ReplyReader card(cardList ? cardList->objectAt(static_cast<std::size_t>(cell)) : nullptr, "lottery card");
        SysCardInfo* row = SysDataConfig::getSysCardInfo(card.intAt(0));
        // An unknown card is only logged: the null row makes its cell a card back, and the other
        // cells are still dealt.
        if (!row) engine::log("JiuGongGeUI: no card row %d for cell %d", card.intAt(0), cell);
        JiuGongGeItemUI* item = JiuGongGeItemUI::create(row, card.intAt(2) == 1, growIn);
        item->setCellNumber(cell);
        item->setScale(kCellScale);
        item->setxas3(static_cast<float>(j % 3) * kColumnStep);
        item->setyas3(static_cast<float>(j / 3) * kRowStep);
        m_grid->addChild(item);
        // Held here besides the grid, so the raw pointers in m_items stay valid even if a cell
        // leaves its parent.
        m_itemsHeld->add(item);
        m_items[static_cast<std::size_t>(j)] = item;
    }
}

void JiuGongGeUI::showshowKongPai() {
    clearGrid();
    for (int i = 0; i < rules::kCells; ++i) {
        JiuGongGeItemUI* item = JiuGongGeItemUI::create(nullptr, false, false);
        // Backs get the same cell numbers as cards, so itemOfCell works in both states.
        item->setCellNumber(rules::tGeZiShunXu[static_cast<std::size_t>(i)]);
        item->setScale(kCellScale);
        item->setxas3(static_cast<float>(i % 3) * kColumnStep);
        item->setyas3(static_cast<float>(i / 3) * kRowStep);
        m_grid->addChild(item);
        m_itemsHeld->add(item);
        m_items[static_cast<std::size_t>(i)] = item;
    }
}

void JiuGongGeUI::startCountdown() {
    // Unscheduled first, so a new deal starts with a full second and a single timer.
    stopCountdown();
    schedule(&JiuGongGeUI::onCountdown, 1.0f);
}

void JiuGongGeUI::stopCountdown() { unschedule(&JiuGongGeUI::onCountdown); }

void JiuGongGeUI::onCountdown(float /*dt*/) {
    engine::RetainGuard keep(this);
    // The check comes before the decrement, so 00:00:00 stays up for one full tick. From 2 the
    // ticks show 1 and 0, and the third closes the deal.
    if (m_seconds <= 0) {
        stopCountdown();
        m_draw->setEnable(false);
        m_drawLabel->setString("0");
        for (JiuGongGeItemUI* item : m_items)
            if (item) item->playFanPaiEffect();
        // Waits as long as the squeeze lasts, so the cells are swapped for backs when they are at
        // their narrowest.
        runAction(engine::Sequence::create({engine::DelayTime::create(JiuGongGeItemUI::kFlipSeconds),
                                            engine::CallFunc::create([this] { showshowKongPai(); })}));
        return;
    }
    --m_seconds;
    m_countdown->setString(CStringUtil::makeTimeLeftString(m_seconds));
}

void JiuGongGeUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    auto* button = dynamic_cast<WQButton*>(sender);
    // The event is expected from a button; any other sender is ignored.
    if (!button) return;
    engine::Array* cost = engine::Array::create();
    if (button->getName() == kFlipName) {
        stopCountdown();
        cost->add(engine::Integer::create(m_flipCost));
        send(Req::FANPAI, cost, engine::callfuncO(&JiuGongGeUI::onFlip));
        return;
    }
    // A stop left over from an earlier draw would end this one at its first step.
    m_stopRequested = false;
    // The price on display goes along with the command, here as for the flip.
    cost->add(engine::Integer::create(m_drawCost));
    send(Req::CHOUKA, cost, engine::callfuncO(&JiuGongGeUI::onDraw));
}

void JiuGongGeUI::onFlip(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, Req::FANPAI);
    // A refused flip or one without cards leaves the grid and the prices as they are.
    if (!reply.succeeded() || !reply.hasArray(6)) {
        floatText("tqd_360");
        return;
    }
    // Two separate resource changes may come with a flip; applyChange skips an entry that is not
    // an array.
    applyChange(reply.at(1));
    applyChange(reply.at(2));
    m_draw->setEnable(true);
    m_flipCost = reply.intAt(3);
    m_drawCost = reply.intAt(4);
    m_seconds = reply.intAt(5);
    setCosts();
    m_countdown->setString(CStringUtil::makeTimeLeftString(m_seconds));
    startCountdown();
    for (JiuGongGeItemUI* item : m_items)
        if (item) item->playFanPaiEffect();
    // The cards are needed only 0.2 s later, after this handler has returned, so the page holds
    // the list until then.
    m_nextCards.reset(reply.arrayAt(6));
    runAction(engine::Sequence::create({engine::DelayTime::create(JiuGongGeItemUI::kFlipSeconds),
                                        engine::CallFunc::create([this] { flipTo(m_nextCards.get()); })}));
}

void JiuGongGeUI::flipTo(engine::Array* cardList) {
    // The list stays alive through the layout even if m_nextCards is changed meanwhile.
    engine::RetainGuard keep(cardList);
    // Growing in completes the flip that the squeeze of the old cells began.
    showFanPaiHandler(cardList, true);
    m_nextCards.reset();
}

// --- the draw --------------------------------------------------------------------------------

void JiuGongGeUI::onDraw(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, Req::CHOUKA);
    // The refusals are checked before anything is applied, each with its own message: a failed
    // reply, no card number, or a nonzero result code.
    if (!reply.succeeded()) return floatText("tqd_358");
    if (!reply.hasInt(1)) return floatText("tqd_359");
    if (reply.intAt(2) != 0) return floatText("tqd_360");
    applyChange(reply.at(3));
    // The price is optional in this reply; without it the old one stays.
    if (reply.hasInt(4)) m_drawCost = reply.intAt(4);
    setCosts();
    m_target = reply.intAt(1);
    // The target must lie on the grid exactly once, else the light would have nowhere to stop.
    int targetCell = -1;
    int found = 0;
    for (int c = 0; c < rules::kCells; ++c)
        if (cards()[static_cast<std::size_t>(c)] == m_target) {
            targetCell = c;
            ++found;
        }
    if (found != 1) {
        engine::log("JiuGongGeUI: card %d is %d times on the grid", m_target, found);
        return floatText("tqd_359");
    }
    // A mask from an earlier draw goes first, so m_mask refers to the only one on the page.
    removeMask();
    m_mask = MaskImage::create("cardmask.png", 640, 960, 0.0f, true);
    // At opacity 0 the mask is not seen and serves only to catch touches while the light runs.
    if (m_mask) {
        m_mask->setOpacity(0);
        m_mask->setxas3(0);
        m_mask->setyas3(0);
        addChild(m_mask, 100);
        m_mask->setTouchPriority(kMaskPriority);
        m_mask->enableLock(true);
    }
    const rules::Taken now = taken();
    // Worked out from the same snapshot as the isolation test below, so both agree on which cells
    // are free.
    const int start = rules::randomStart(now, g_random);
    // No walk is possible when every neighbour of the target is taken or no start cell exists, and
    // none is needed when the start is the target. The light then plays on the target alone and
    // selects it.
    if (rules::isolated(targetCell, now) || start == targetCell || start < 0) {
        passOverAndSelect(targetCell);
        return;
    }
    m_current = start;
    // The start cell lights up at once; the first timer step then moves to a neighbour.
    if (JiuGongGeItemUI* item = itemOfCell(start)) item->playJingGuoDongHua();
    m_steps = 0;
    // Lets onMaskTouched accept a stop. It is true only while the light walks, not while the final
    // cell plays.
    m_stepping = true;
    schedule(&JiuGongGeUI::onStep, kStepSeconds);
}

void JiuGongGeUI::passOverAndSelect(int cell) {
    // The final cell becomes the current one, and its SELECTED event later leads to onSelected.
    m_current = cell;
    if (JiuGongGeItemUI* item = itemOfCell(cell)) item->playJingGuoDongHuaAndSelected();
}

void JiuGongGeUI::onStep(float /*dt*/) {
    engine::RetainGuard keep(this);
    const rules::Taken now = taken();
    // The light moves before the test, so a stop takes the next cell and not the one lit when the
    // player touched the mask.
    m_current = rules::nextStep(m_current, now, g_random);
    JiuGongGeItemUI* item = itemOfCell(m_current);
    const int card = item ? item->getCardId() : 0;
    if (card == m_target || m_stopRequested) {
        unschedule(&JiuGongGeUI::onStep);
        // From here on touches are ignored, so the choice can no longer change.
        m_stepping = false;
        m_target = card;  // a stop confirms the card under the light
        passOverAndSelect(m_current);
        return;
    }
    if (item) item->playJingGuoDongHua();
    // Counts the moves of this draw without the start cell. For the first kStepsBeforeNearSearch
    // moves the light wanders freely; after that each move also looks for the target next to it.
    if (++m_steps <= kStepsBeforeNearSearch) return;
    const int near = rules::nearSearch(m_current, now, cards(), m_target);
    // The target is not adjacent yet, so the walk goes on and the search repeats after the next
    // move.
    if (near < 0) return;
    unschedule(&JiuGongGeUI::onStep);
    m_stepping = false;
    engine::log("JiuGongGeUI: %s", text("tqd_361").c_str());
    // The last move is fixed rather than random. It waits one more step time, which keeps the
    // rhythm of the walk.
    m_nearCell = near;
    scheduleOnce(&JiuGongGeUI::onNearFound, kStepSeconds);
}

void JiuGongGeUI::onNearFound(float /*dt*/) {
    engine::RetainGuard keep(this);
    passOverAndSelect(m_nearCell);
}

void JiuGongGeUI::onMaskTouched(engine::Object* event) {
    // Only a touch of this page's own draw mask, which takes every touch while it is up.
    if (m_mask && m_mask->isLocked() && m_stepping) m_stopRequested = true;
    // Released for ignored touches as well.
    if (event) event->release();
}

void JiuGongGeUI::removeMask() {
    // May be called with no mask up, as at the start of a first draw.
    if (!m_mask) return;
    m_mask->removeFromParentAndCleanup(true);
    m_mask = nullptr;
}

void JiuGongGeUI::onSelected(engine::Object* event) {
    engine::RetainGuard keep(this);
    if (event) event->release();
    if (!m_mask) return;  // not a draw of this page
    // Removed before the send, so a second SELECTED event cannot confirm the same draw twice and
    // the page takes touches again.
    removeMask();
    // The card sent is the drawn one or, after a stop, the one onStep stored in its place.
    send(Req::CHOUKA_QUEDING, engine::Array::createWith({engine::Integer::create(m_target)}),
         engine::callfuncO(&JiuGongGeUI::onConfirm));
}

void JiuGongGeUI::onConfirm(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, Req::CHOUKA_QUEDING);
    // The reward record comes first; a reply without one grants nothing.
    if (!reply.hasArray(0)) {
        engine::log("JiuGongGeUI: %s without its reward record", Req::CHOUKA_QUEDING);
        floatText("tqd_358");
        return;
    }
    UserResourceExchangeInfo* reward = UserResourceExchangeInfo::create();
    reward->loadFromPack(reply.at(0));
    // With no user loaded the record is read but nothing is granted.
    if (GlobalData::user) GlobalData::user->giveReward(reward);
}
