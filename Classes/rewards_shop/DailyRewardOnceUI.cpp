/*
 * Shows a six-day gift as a floating icon, a grid of day cells and one button that claims or
 * closes. All three read the player's UserDailyRewardOnce through GlobalData, and a today index of
 * -1 means there is nothing to claim. The panel takes that index once while it is built; a press
 * sends it to the server, and a good reply replaces the day states, credits the resource changes
 * and floats one message about them. Every reply, good or bad, ends in close(), so the cells are
 * not redrawn after a claim.
 */
#include "rewards_shop/DailyRewardOnceUI.h"

#include "core/ArrayFactory.h"
#include "core/ArrayUtils.h"
#include "core/DesignSize.h"
#include "core/GlobalData.h"
#include "core/WQEvent.h"
#include "core/events/ResChangeEvent.h"
#include "data/FuncLogic.h"
#include "data/ResourceType.h"
#include "data/SysDailyRewardOnce.h"
#include "data/UserDailyRewardOnce.h"
#include "data/UserData.h"
#include "data/UserResourceData.h"
#include "data/UserResourceExchangeInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/fx/Armature.h"
#include "managers/SysDataConfig.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/QuestCommon.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
using quest_common::text;

// Must match the size of m_items and the bound in getItem(), both written as 6 in the header,
// since wqviewinit() fills m_items up to this count.
constexpr int kDays = 6;
constexpr float kPictureSide = 95;

// Gives the picture name without its extension; an unknown state gives "", which build() takes as
// "draw no mark".
const char* markOf(int state) {
    switch (state) {
        case SysDailyRewardOnce::STATE_DEFAULT:
            return "unopen";
        case SysDailyRewardOnce::STATE_GOT:
            return "alreadygot";
        case SysDailyRewardOnce::STATE_OVER:
            return "outofdate";
        default:
            return "";
    }
}

// Yields -1 for a null entry and for a value that is not an Integer, so callers need no null
// checks of their own.
int intIn(const engine::Dictionary* entry, const char* key) {
    const auto* value = entry ? engine::as<engine::Integer>(entry->get(key)) : nullptr;
    return value ? value->getValue() : -1;
}

// A missing user or missing gift data gives the same -1 as having no gift today, so callers test
// one value only.
int todayIndex() {
    const UserDailyRewardOnce* once = GlobalData::user ? GlobalData::user->getUserDailyRewardOnce() : nullptr;
    return once ? once->getTodayRewardId() : -1;
}
}  // namespace

// --- gift icon -----------------------------------------------------------------------------------

DailyRewardOnceNotifyUI* DailyRewardOnceNotifyUI::create() { return finishCreate(new DailyRewardOnceNotifyUI()); }

void DailyRewardOnceNotifyUI::wqviewinit() {
    if (WQImage* picture = WQImage::create("xinshoulibao.png")) {
        picture->setxas3(14);
        picture->setyas3(0);
        addChild(picture);
        SetRealSize(picture->getContentSize());
    }
    // The blinking is decided here once, from the state at build time; it does not follow later
    // changes by itself.
    showNoticeEffect(todayIndex() != -1);
}

void DailyRewardOnceNotifyUI::setAnimatorPos() {
    if (engine::Armature* animation = getNoticeAnimation()) animation->setPosition(45, 940);
}

void DailyRewardOnceNotifyUI::onTouchEnded(engine::Touch* touch) {
    if (!NeedReactTouchEnd(touch)) return;
    // A listener of the click event may remove this icon while the event is being dispatched; the
    // guard keeps the object alive until the method returns.
    engine::RetainGuard guard(this);
    showNoticeEffect(false);
    WQEvent::dispatchEvent(WQEvent::create(CLICK, engine::Array::create()));
}

// --- day -----------------------------------------------------------------------------------------

DailyRewardOnceItem* DailyRewardOnceItem::create() { return finishCreate(new DailyRewardOnceItem()); }

DailyRewardOnceItem::~DailyRewardOnceItem() { engine::safeRelease(m_day); }

// Only stores the row. The cell shows it when onEnter() next runs build(), so a call after
// entering changes nothing on screen until then.
void DailyRewardOnceItem::setDay(SysDailyRewardOnce* day) { engine::assignRetained(m_day, day); }

void DailyRewardOnceItem::onEnter() {
    WQLayer::onEnter();
    build();
}

// Types 1 and 24 show the bare number, and type 30 is named through its id as well. Any other type
// reads as name, "x" and number, so a number of 3 ends in "x3". An entry that is not a Dictionary
// gives "".
std::string DailyRewardOnceItem::rewardText(const engine::Object* entry) {
    const auto* reward = engine::as<engine::Dictionary>(entry);
    if (!reward) return "";
    const int type = intIn(reward, "type");
    const int number = intIn(reward, "number");
    if (type == 1 || type == 24) return std::to_string(number);
    if (type == 30) return FuncLogic::getResName(UserResourceData::createWith(30, number, intIn(reward, "id"), 0));
    return ResourceType::getResName(type) + "x" + std::to_string(number);
}

void DailyRewardOnceItem::build() {
    // Entering again rebuilds: what was built before goes first.
    removeAllChildrenWithCleanup(true);
    // The labels are not retained here, so the removal above may have freed them. Clearing the
    // pointers before the early return keeps the getters from handing out dead labels.
    m_dayLabel = m_rewardLabel = nullptr;
    m_markName.clear();
    if (!m_day) return;
    if (WQImage* face = WQImage::create("fanpaizhengmian.png")) addChild(face);
    if (WQImage* picture = WQImage::create(m_day->getImgid())) {
        // With a width of 135 and a side of 95 this gives 22, while the frame below starts at 20:
        // the picture sits 2 units inside the frame, both across and down.
        picture->setxas3((WIDTH - kPictureSide) / 2 + 2);
        picture->setyas3(11);
        addChild(picture);
    }
    if (WQImage* frame = WQImage::create("frame_item.png")) {
        frame->setxas3((WIDTH - kPictureSide) / 2);
        frame->setyas3(9);
        addChild(frame);
    }
    const UserDailyRewardOnce* once = GlobalData::user ? GlobalData::user->getUserDailyRewardOnce() : nullptr;
    const engine::Array* states = once ? once->getDayStates() : nullptr;
    // Day ids count from 1 and the state array from 0, so day 6 reads element 5. The range check
    // below leaves a day without a mark when the array is shorter or the id is 0.
    const int index = m_day->getId() - 1;
    if (states && index >= 0 && index < static_cast<int>(states->count())) {
        m_markName = markOf(ArrayFactory::getInt(states, static_cast<unsigned>(index)));
        // The extension goes only on a real name; adding it to "" would defeat the emptiness test
        // below.
        if (!m_markName.empty()) m_markName += ".png";
    }
    if (!m_markName.empty()) {
        if (WQImage* mark = WQImage::create(m_markName)) {
            mark->setxas3(8);
            mark->setyas3(40);
            addChild(mark);
        }
    }
    // Not the shared ordinal "tqd_319" + n + "tqd_224": in English that prefix is "No. " and
    // "tqd_224" is the countdowns' day unit, which together cannot read "Day 6".
    m_dayLabel =
        TextFieldManager::createEdgeColorText(WIDTH, 40, 30, text("DailyRewardDay") + std::to_string(m_day->getId()),
                                              engine::Color3B{255, 255, 255}, engine::Color3B{0, 0, 0}, 2);
    m_dayLabel->setxas3(0);
    m_dayLabel->setyas3(-12);
    addChild(m_dayLabel);
    const engine::Array* rewards = m_day->getRewards();
    // Only the first reward of a day is shown; a missing or empty list passes null on, which
    // rewardText() turns into an empty label.
    const engine::Object* first = rewards && rewards->count() > 0 ? rewards->objectAt(0) : nullptr;
    m_rewardLabel = TextFieldManager::createCommonText(WIDTH, 40, rewardText(first), TextFieldManager::DEFAULT_FONT, 24,
                                                       TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    m_rewardLabel->setxas3(0);
    m_rewardLabel->setyas3(110);
    addChild(m_rewardLabel);
}

// --- panel ---------------------------------------------------------------------------------------

DailyRewardOnceUI* DailyRewardOnceUI::create() { return finishCreate(new DailyRewardOnceUI()); }

void DailyRewardOnceUI::wqviewinit() {
    ResLoader::create()->load("main", nullptr, nullptr);
    ResLoader::create()->load("huodong", nullptr, nullptr);
    if (WQImage* background = WQImage::create("ui/dailyreward.png")) addChild(background);
    for (int i = 0; i < kDays; ++i) {
        DailyRewardOnceItem* item = DailyRewardOnceItem::create();
        // Column is i % 3 and row is i / 3. Item 4 lands in column 1, row 1: x = 155 + 88 = 243, y
        // = 210 + 280 = 490.
        item->setxas3(static_cast<float>(i % 3) * (DailyRewardOnceItem::WIDTH + 20) + 88);
        item->setyas3(static_cast<float>(i / 3) * DailyRewardOnceItem::HEIGHT + 280);
        // Set before addChild() because build() runs on entering and reads the day then; a null
        // day leaves the cell empty.
        item->setDay(SysDataConfig::getDailyRewardOnce(i));
        addChild(item);
        m_items[i] = item;
    }
    // Kept in a member so that the button's picture and the action in onButton() rest on the same
    // value, even if the player's data changes while the panel is open.
    m_today = todayIndex();
    m_buttonFrame = m_today == -1 ? "btn_close_0.png" : "btn_getreward_0.png";
    m_button = WQButton::create(m_buttonFrame);
    m_button->setxas3(246.5f);
    m_button->setyas3(880);
    m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&DailyRewardOnceUI::onButton),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button);
}

void DailyRewardOnceUI::onButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // Drops presses while a claim is under way, so one gift is not requested twice, and presses
    // after the close event has been posted.
    if (m_waiting || m_closed) return;
    if (m_today == -1) {
        close();
        return;
    }
    m_waiting = true;
    quest_common::send(PlayerOperaterReq::DAILYREWARD_ONCE_GETREWARD, {m_today}, this,
                       engine::callfuncO(&DailyRewardOnceUI::onGetReward));
}

void DailyRewardOnceUI::onGetReward(engine::Object* data) {
    // close() posts an event whose listener may remove this panel, so it is held until the method
    // ends.
    engine::RetainGuard guard(this);
    m_waiting = false;
    const ReplyReader reply(data, PlayerOperaterReq::DAILYREWARD_ONCE_GETREWARD);
    UserData* user = GlobalData::user;
    UserDailyRewardOnce* once = user ? user->getUserDailyRewardOnce() : nullptr;
    if (reply.succeeded() && (!reply.hasArray(1) || !once)) {
        engine::log("DailyRewardOnceUI: the claim reply lacks the day states; nothing applied");
    } else if (reply.succeeded()) {
        // Reached only with a non-null once, which implies a non-null user; that is why
        // giveReward() below needs no check.
        once->loadFromServerData(reply.at(1));
        engine::Array* merged = engine::Array::create();
        if (engine::Array* changes = reply.arrayAt(2)) {
            for (engine::Object* element : *changes) {
                // An element that is not an array is skipped, and the remaining changes still
                // count.
                if (!engine::as<engine::Array>(element)) continue;
                UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
                change->loadFromPack(element);
                // The merged list feeds only the message; the player is credited by giveReward(),
                // change by change.
                ArrayUtils::mergeUserResourceDataArray(merged, change->makeUserResourceData());
                user->giveReward(change);
            }
        }
        quest_common::floatText(text("tqd_492") + ArrayUtils::mergeUserResourceDataString(merged));
        // Posted once, after all changes are in, so listeners read the final amounts.
        WQEvent::dispatchEvent(ResChangeEvent::create(ResChangeEvent::RES_CHANGED));
    }
    // A refused claim closes without a word, as the game has it.
    close();
}

void DailyRewardOnceUI::close() {
    if (m_closed) return;
    // Set before the dispatch, so a listener that leads back here does not post the event a second
    // time.
    m_closed = true;
    WQEvent::dispatchEvent(WQEvent::create(CLOSE, engine::Array::create()));
}
