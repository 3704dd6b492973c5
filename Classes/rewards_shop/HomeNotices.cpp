/*
 * Builds the small floating notices of the home screen and turns touches on them into screens,
 * events or a reward claim. The quest notices read the finished state from the global user data,
 * at a touch or when a quest event arrives. The online reward redraws itself from the user's
 * record once a second, and a claim's reply updates that record before the view is drawn again.
 * The user data may be absent, so lookups through it are checked for null before use.
 */
#include "rewards_shop/HomeNotices.h"

#include "core/ArrayFactory.h"
#include "core/CStringUtil.h"
#include "core/DesignSize.h"
#include "core/ErrorStringUtil.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/WQEvent.h"
#include "core/events/HuodongEvent.h"
#include "core/events/QuestEvent.h"
#include "core/events/UiEvent.h"
#include "data/GameConfigManager.h"
#include "data/HuodongDefine.h"
#include "data/ResourceType.h"
#include "data/SysOnlineRewardInfo.h"
#include "data/SysQuestInfo.h"
#include "data/UserData.h"
#include "data/UserOnlineRewardInfo.h"
#include "data/UserQuestBean.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserRewardData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/Touch.h"
#include "engine/fx/Armature.h"
#include "managers/SysDataConfig.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/QuestCommon.h"
#include "rewards_shop/QuestLinks.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
using quest_common::text;

// The refusal whose reply can carry a number in element 1 to correct the local online record.
constexpr int kCodeTooEarly = 35;
// A position that HuodongDefine::getHuodongId turns into the event's id, not an id itself.
constexpr int kGrabIngotsPosition = 15;

// Also makes the picture's own size the layer's real size, without the x and y offset; a second
// picture would overwrite the first one's size. A picture that cannot be created is logged and
// gives null, and the layer keeps its size.
WQImage* addPicture(WQLayer* layer, const char* name, float x, float y) {
    WQImage* picture = WQImage::create(name);
    if (!picture) {
        engine::log("notice: no picture %s", name);
        return nullptr;
    }
    picture->setxas3(x);
    picture->setyas3(y);
    layer->addChild(picture);
    layer->SetRealSize(picture->getContentSize());
    return picture;
}

// White text with a stroke of width 2. The label is placed but not added, so the caller must add
// it to a layer.
WQLabel* edgeLabel(float w, float h, int size, const std::string& content, const engine::Color3B& stroke, float x,
                   float y) {
    WQLabel* label =
        TextFieldManager::createEdgeColorText(w, h, size, content, engine::Color3B{255, 255, 255}, stroke, 2);
    label->setxas3(x);
    label->setyas3(y);
    return label;
}

// Gives up one reference on the event. Handlers call it last, because the payload they read
// belongs to the event.
void releaseEvent(engine::Object* event) {
    if (event) event->release();
}

// Looked up again on each call, so callers see the record that the user data holds now; null
// without a user or reward data.
UserOnlineRewardInfo* onlineRecord() {
    UserRewardData* rewards = GlobalData::user ? GlobalData::user->getUserRewardData() : nullptr;
    return rewards ? rewards->getOnlineRewardInfo() : nullptr;
}

// The record's getInt1() is the last reward taken, so the next one has the id after it: 3 leads to
// reward 4. Null without a record.
SysOnlineRewardInfo* nextOnlineReward() {
    const UserOnlineRewardInfo* record = onlineRecord();
    return record ? SysDataConfig::getOnlineRewardInfo(record->getInt1() + 1) : nullptr;
}
}  // namespace

// --- main quest ----------------------------------------------------------------------------------

MainQuestNotifyUI* MainQuestNotifyUI::create() { return finishCreate(new MainQuestNotifyUI()); }

// Balances the reference that assignRetained took in setquest.
MainQuestNotifyUI::~MainQuestNotifyUI() { engine::safeRelease(m_quest); }

void MainQuestNotifyUI::wqviewinit() {
    addPicture(this, "mainquestnotify.png", 0, 0);
    m_name = edgeLabel(125, 30, 18, "", engine::Color3B{0, 0, 0}, 60, 28);
    m_name->sethAlign(engine::TextHAlignment::Center);
    m_name->setvAlign(engine::TextVAlignment::Top);
    addChild(m_name);
}

void MainQuestNotifyUI::setAnimatorPos() {
    // The position counts upwards, so this puts the animation 13 below the top edge; without an
    // animation nothing happens.
    if (engine::Armature* animation = getNoticeAnimation()) animation->setPosition(35, design_size::kHeight - 13);
}

void MainQuestNotifyUI::setquest(SysQuestInfo* quest) {
    engine::assignRetained(m_quest, quest);
    const UserQuestBean* quests = GlobalData::user ? GlobalData::user->getUserQuestBean() : nullptr;
    // A null quest or missing user data counts as unfinished: the effect goes off and visibility
    // follows the home town.
    if (quest && quests && quests->isQuestFinished(quest->getId())) {
        showNoticeEffect(true);
    } else {
        showNoticeEffect(false);
        setVisible(QuestLinks::homeVisible());
    }
    if (m_name) m_name->setString(quest ? quest->getName() : "");
}

void MainQuestNotifyUI::onTouchEnded(engine::Touch* touch) {
    if (!m_quest || !NeedReactTouchEnd(touch)) return;
    engine::RetainGuard guard(this);
    // The finished state is asked for again at the touch, since the quest may have been completed
    // after setquest drew the notice.
    const UserQuestBean* quests = GlobalData::user ? GlobalData::user->getUserQuestBean() : nullptr;
    if (quests && quests->isQuestFinished(m_quest->getId()))
        QuestLinks::showSingleMainQuest(m_quest);
    else
        QuestLinks::open(QuestLinks::Target::QuestScreen);
}

// --- finished quests -----------------------------------------------------------------------------

QuestFinishedNotifyUI* QuestFinishedNotifyUI::create() { return finishCreate(new QuestFinishedNotifyUI()); }

QuestFinishedNotifyUI::~QuestFinishedNotifyUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void QuestFinishedNotifyUI::wqviewinit() {
    addPicture(this, "questfinished.png", 0, 0);
    // Observing and hiding both come before the check, so an event posted during the check reaches
    // the handler and its result is not overwritten by the initial hiding.
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, engine::callfuncO(&QuestFinishedNotifyUI::onQuestFinished), QuestEvent::QUEST_FINISHED);
    centre->addObserver(this, engine::callfuncO(&QuestFinishedNotifyUI::onQuestNeedCheck), QuestEvent::QUEST_NEEDCHECK);
    setVisible(false);
    if (GlobalData::user)
        if (const UserQuestBean* quests = GlobalData::user->getUserQuestBean()) quests->checkFinishedQuest();
}

void QuestFinishedNotifyUI::showNotice(bool show) {
    setVisible(show);
    showNoticeEffect(show);
}

void QuestFinishedNotifyUI::onQuestFinished(engine::Object* event) {
    engine::RetainGuard guard(this);
    const auto* quest = engine::as<WQEvent>(event);
    // The payload's first number is the count of finished quests; another kind of event counts as
    // 0.
    const int count = quest ? ArrayFactory::getInt(quest->getData(), 0) : 0;
    // While the home town or the quest screen is visible, the event leaves the notice and
    // m_touched as they are.
    if (!QuestLinks::homeVisible() && !QuestLinks::questScreenVisible()) {
        if (count > 0) {
            // New finished quests re-arm the check in onQuestNeedCheck, even when the level test
            // keeps the notice hidden: level 50 is not above 99999, so showNotice gets false.
            m_touched = false;
            showNotice(GameConfigManager::playerLevel() > kShowAboveLevel);
        } else {
            showNotice(false);
        }
    }
    releaseEvent(event);
}

void QuestFinishedNotifyUI::onQuestNeedCheck(engine::Object* event) {
    engine::RetainGuard guard(this);
    // Once the notice has been opened, these requests are ignored until onQuestFinished clears
    // m_touched.
    if (!m_touched && GlobalData::user)
        if (const UserQuestBean* quests = GlobalData::user->getUserQuestBean()) quests->checkFinishedQuest();
    releaseEvent(event);
}

void QuestFinishedNotifyUI::setTouchLocked(bool locked) { m_locked = locked; }

// The lock is tested first, so a locked notice refuses the touch without asking FloatUI.
bool QuestFinishedNotifyUI::onTouchBegan(engine::Touch* touch) { return !m_locked && FloatUI::onTouchBegan(touch); }

void QuestFinishedNotifyUI::onTouchEnded(engine::Touch* touch) {
    if (NeedReactTouchEnd(touch)) open();
}

void QuestFinishedNotifyUI::open() {
    engine::RetainGuard guard(this);
    showNotice(false);
    // Marks the finished quests as seen, which stops the checks that would bring the notice back.
    m_touched = true;
    QuestLinks::open(QuestLinks::Target::QuestScreen);
}

// --- grab ingots ---------------------------------------------------------------------------------

MoneyReturnItemUI* MoneyReturnItemUI::create() { return finishCreate(new MoneyReturnItemUI()); }

void MoneyReturnItemUI::wqviewinit() {
    addPicture(this, "baoxiang_icon.png", 14, 0);
    addChild(edgeLabel(90, 30, 16, text("tqd_371"), TextFieldManager::BLACK_TEXT_COLOR, 10, 60));
    showNoticeEffect(true);
}

void MoneyReturnItemUI::setAnimatorPos() {
    if (engine::Armature* animation = getNoticeAnimation()) animation->setPosition(50, design_size::kHeight - 28);
}

void MoneyReturnItemUI::onTouchEnded(engine::Touch* touch) {
    if (!NeedReactTouchEnd(touch)) return;
    // The event hub is opened through an event whose payload is a one-element array with the
    // event's id.
    WQEvent::dispatchEvent(HuodongEvent::create(
        HuodongEvent::SHOW_HUODONGLIST,
        engine::Array::createWith({engine::Integer::create(HuodongDefine::getHuodongId(kGrabIngotsPosition))})));
}

// --- online reward -------------------------------------------------------------------------------

OnlineRewardUI* OnlineRewardUI::create() { return finishCreate(new OnlineRewardUI()); }

void OnlineRewardUI::wqviewinit() {
    m_picture = addPicture(this, "baoxiang_icon.png", 14, 0);
    m_countdown = edgeLabel(90, 30, 18, "", TextFieldManager::BLACK_TEXT_COLOR, 10, 60);
    m_countdown->sethAlign(engine::TextHAlignment::Center);
    addChild(m_countdown);
    // Fills the label at once; otherwise it would stay blank until the first tick, a second later.
    updateView();
}

void OnlineRewardUI::setAnimatorPos() {
    if (engine::Armature* animation = getNoticeAnimation()) animation->setPosition(50, design_size::kHeight - 28);
}

void OnlineRewardUI::onEnter() {
    FloatUI::onEnter();
    // Started on entering and stopped in onExit, so the timer runs only while the notice is on
    // stage.
    schedule(&OnlineRewardUI::tick, 1.0f);
}

void OnlineRewardUI::onExit() {
    unschedule(&OnlineRewardUI::tick);
    FloatUI::onExit();
}

// Counts nothing itself: the time comes from the record's getSeconds(), so a late tick cannot make
// the display drift.
void OnlineRewardUI::tick(float /*dt*/) { updateView(); }

void OnlineRewardUI::updateView() {
    const SysOnlineRewardInfo* next = nextOnlineReward();
    const UserOnlineRewardInfo* record = onlineRecord();
    if (!next || !record || !m_countdown) return;
    // With an interval of 300 and 240 seconds online, 60 are left and shown; at 300 the rest is 0
    // and the reward is due. Without a next reward or a record the label keeps its last text.
    const int remaining = next->getInterval() - record->getSeconds();
    if (remaining < 1) {
        m_countdown->setString(text("tqd_376"));
        showNoticeEffect(true);
    } else {
        m_countdown->setString(CStringUtil::makeTimeLeftString(remaining));
        showNoticeEffect(false);
    }
}

void OnlineRewardUI::onTouchEnded(engine::Touch* touch) {
    if (!m_picture || !NeedReactTouchEnd(touch)) return;
    // The notice's hit area reaches left of the chest; only the chest itself claims.
    if (!m_picture->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) return;
    claim();
}

void OnlineRewardUI::claim() {
    const SysOnlineRewardInfo* next = nextOnlineReward();
    const UserOnlineRewardInfo* record = onlineRecord();
    if (!next || !record) return;
    // The same limit as in updateView: 299 of 300 seconds is refused here without a request, 300
    // is sent.
    if (record->getSeconds() < next->getInterval()) {
        RootServices::floatingMsg(text("tqd_377") + std::to_string(next->getNum()) + next->getRewardName());
        return;
    }
    quest_common::send(GameActionHandler::GET_ZAIXIANGREWARDS, {}, this,
                       engine::callfuncO(&OnlineRewardUI::onGetOnlineRewards));
}

void OnlineRewardUI::onGetOnlineRewards(engine::Object* data) {
    engine::RetainGuard guard(this);
    const ReplyReader reply(data, GameActionHandler::GET_ZAIXIANGREWARDS);
    UserData* user = GlobalData::user;
    UserRewardData* rewards = user ? user->getUserRewardData() : nullptr;
    if (!reply.succeeded()) {
        RootServices::floatingMsg(ErrorStringUtil::getErrorString(reply.code()));
        // The server's number replaces the record's first value, while getInt1() is put back
        // unchanged, so the same reward stays next and the countdown restarts from the corrected
        // time.
        if (reply.code() == kCodeTooEarly && reply.hasInt(1))
            if (UserOnlineRewardInfo* record = onlineRecord())
                record->fromArray(engine::Array::createWith(
                    {engine::Integer::create(reply.intAt(1)), engine::Integer::create(record->getInt1())}));
        updateView();
        return;
    }
    // A missing user also ends here, because rewards is null without one; user can therefore be
    // used unchecked below.
    if (!reply.hasArray(1) || !rewards) {
        engine::log("OnlineRewardUI: the reward reply lacks its online record; nothing applied");
        RootServices::floatingMsg(text("tqd_366"));
        return;
    }
    rewards->loadOnlineRewardPack(reply.at(1));
    // The resource change is optional; without it the record still advances, but no reward message
    // appears.
    if (reply.hasArray(2)) {
        UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
        change->loadFromPack(reply.at(2));
        user->giveReward(change);
        RootServices::floatingMsg(ResourceType::getResName(change->getType()) + "x" +
                                  std::to_string(change->getDelta()));
    }
    const UserOnlineRewardInfo* record = onlineRecord();
    // Tested on the freshly loaded record. If the highest id is 8, a value of 7 leaves reward 8 to
    // wait for, while 8 means that all are taken.
    if (record && record->getInt1() < SysDataConfig::getMaxOnlineRewardId()) {
        updateView();
    } else if (!m_removed) {
        // Set before dispatching, so the removal event is posted once even if another reply
        // arrives.
        m_removed = true;
        WQEvent::dispatchEvent(UiEvent::create(UiEvent::REMOVE_ONLINEREWARDUI));
    }
}
