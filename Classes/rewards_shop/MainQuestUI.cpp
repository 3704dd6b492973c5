/*
 * Lists the player's current quests as rows and turns a tap on a row's button into a reward claim
 * or a jump to the place of the quest. The quest state lives in the UserQuestBean of
 * GlobalData::user; a row reads it when it is built and again when tapped. A successful claim
 * loads the new state into that bean and posts QUEST_CHANGED, on which MainQuestUI builds new rows
 * and refreshes its list. questOrder sets the order, and buildRows leaves out ids that have no
 * table row.
 */
#include "rewards_shop/MainQuestUI.h"

#include <deque>

#include "core/GlobalData.h"
#include "core/NullObject.h"
#include "core/events/QuestEvent.h"
#include "data/SysQuestInfo.h"
#include "data/UserData.h"
#include "data/UserQuestBean.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/QuestCommon.h"
#include "rewards_shop/QuestLinks.h"
#include "ui/List.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
using quest_common::label;
using quest_common::text;

constexpr engine::Color3B kBrown{107, 64, 21};
constexpr engine::Color3B kBlue{5, 111, 160};
constexpr const char* kGetReward = "btn_getreward_0.png";
constexpr const char* kGo = "btn_go_0.png";
}  // namespace

// --- row -----------------------------------------------------------------------------------------

QuestItem* QuestItem::create() { return finishCreate(new QuestItem()); }

QuestItem::~QuestItem() { engine::safeRelease(m_quest); }

void QuestItem::setsysQuestInfo(SysQuestInfo* quest) {
    engine::assignRetained(m_quest, quest);
    // The child pointers are cleared along with the children, as they would dangle otherwise. A
    // null quest then leaves a row of full size with its background alone, and getButton returns
    // null.
    removeAllChildrenWithCleanup(true);
    m_button = nullptr;
    m_name = m_category = nullptr;
    SetRealSize({WIDTH, HEIGHT});
    createBG(WIDTH, HEIGHT);
    if (!quest) return;
    // Both pictures go to the same spot, the quest's own first, so the second lies over it; one
    // that cannot be created is skipped.
    for (const std::string& name : {quest->getImgRefId(), std::string("hero_icon_bg_5.png")}) {
        if (WQImage* icon = WQImage::create(name)) {
            icon->setxas3(30);
            icon->setyas3(14);
            addChild(icon);
        }
    }
    addChild(label(150, 30, 22, quest->getRewardDesc(), kBrown, 0, 110, engine::TextHAlignment::Center));
    m_category = label(60, 30, 24, text(quest->getCategory() == 1 ? "tqd_716" : "tqd_717"), kBlue, 140, 25);
    addChild(m_category);
    m_name = label(220, 30, 24, quest->getName(), kBrown, 205, 25);
    addChild(m_name);
    WQLabel* description = label(250, 60, 22, quest->getDec(), kBrown, 140, 70);
    description->setvAlign(engine::TextVAlignment::Top);
    addChild(description);
    const UserQuestBean* quests = GlobalData::user ? GlobalData::user->getUserQuestBean() : nullptr;
    // This picks the button's picture for the life of the row. The action is not fixed here: act
    // looks the state up again at the tap.
    const bool finished = quests && quests->isQuestFinished(quest->getId());
    m_button = WQButton::create(finished ? kGetReward : kGo);
    m_button->setxas3(420);
    // Centres the button in the row: a button 49 high gets y = (149 - 49) / 2 = 50.
    m_button->setyas3((HEIGHT - m_button->getheight()) / 2);
    m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&QuestItem::onButton),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button);
}

void QuestItem::onButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    act(m_quest, this, engine::callfuncO(&QuestItem::onGetReward), dynamic_cast<WQLayer*>(getQuestScreen()));
}

// Returns the parent of the enclosing MainQuestUI, not the tab itself. A row outside such a tab
// yields null, which onButton passes on as the back layer.
engine::Node* QuestItem::getQuestScreen() const {
    // The row sits in a list of the main-quest tab of the quest screen.
    for (engine::Node* node = getParent(); node; node = node->getParent())
        if (dynamic_cast<MainQuestUI*>(node)) return node->getParent();
    return nullptr;
}

// For a finished quest, true means that the claim was handed to the network, not that it was
// granted; the outcome reaches replySelector later. Without a user the quest counts as unfinished
// and the go-to is followed.
bool QuestItem::act(SysQuestInfo* quest, engine::Object* replyTarget, engine::SelCallFuncO replySelector,
                    WQLayer* backLayer) {
    if (!quest) return false;
    const UserQuestBean* quests = GlobalData::user ? GlobalData::user->getUserQuestBean() : nullptr;
    if (quests && quests->isQuestFinished(quest->getId())) {
        quest_common::send(PlayerOperaterReq::GET_QUEST_REWARD, {quest->getId()}, replyTarget, replySelector);
        return true;
    }
    return QuestLinks::goQuest(quest->getConId(), backLayer);
}

void QuestItem::onGetReward(engine::Object* data) {
    // Applying the reply posts QUEST_CHANGED, whose observer replaces the rows, this one included;
    // the guard keeps the row alive until the call returns.
    engine::RetainGuard guard(this);
    applyRewardReply(data);
}

bool QuestItem::applyRewardReply(engine::Object* data) {
    const ReplyReader reply(data, PlayerOperaterReq::GET_QUEST_REWARD);
    UserData* user = GlobalData::user;
    UserQuestBean* quests = user ? user->getUserQuestBean() : nullptr;
    // Everything needed is checked before anything changes, so a reward is not given without its
    // quest state. The log covers just a successful code with a bad body; the text floats in both
    // cases.
    if (!reply.succeeded() || !reply.hasArray(2) || !quests) {
        if (reply.succeeded()) engine::log("QuestItem: the reward reply lacks its quest state; nothing applied");
        quest_common::floatText(text("tqd_366"));
        return false;
    }
    engine::Object* reward = reply.at(1);
    if (reward && !NullObject::isNull(reward)) quest_common::giveReward(reward);
    // Must come before the notification, because the observers rebuild from this bean.
    quests->loadFromServerData(reply.at(2));
    engine::NotificationCenter::getInstance()->postNotification(QuestEvent::QUEST_CHANGED);
    return true;
}

// --- list ----------------------------------------------------------------------------------------

MainQuestUI* MainQuestUI::create() { return finishCreate(new MainQuestUI()); }

MainQuestUI::~MainQuestUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

// Finished quests keep the server's order; category 0 goes to the front of the others, which
// reverses it, and the rest goes to the back. With 11 (category 0), 12 (category 1), 13 (finished)
// and 14 (category 0), others grows as 11; 11, 12; 14, 11, 12, and the result is 13, 14, 11, 12.
std::vector<int> MainQuestUI::questOrder(const UserQuestBean* quests) {
    std::vector<int> finished;
    std::deque<int> others;
    const engine::Array* current = quests ? quests->getCurrentQuests() : nullptr;
    if (!current) return finished;
    for (engine::Object* element : *current) {
        const auto* boxed = engine::as<engine::Integer>(element);
        if (!boxed) continue;
        const int id = boxed->getValue();
        const SysQuestInfo* row = SysDataConfig::getSysQuestInfo(id);
        // Finished is tested first, so a finished quest of category 0 stays in the top group. An
        // id without a table row lands among the others and is dropped in buildRows.
        if (quests->isQuestFinished(id))
            finished.push_back(id);
        else if (row && row->getCategory() == 0)
            others.push_front(id);
        else
            others.push_back(id);
    }
    finished.insert(finished.end(), others.begin(), others.end());
    return finished;
}

void MainQuestUI::buildRows() {
    engine::Array* rows = engine::Array::create();
    const UserQuestBean* quests = GlobalData::user ? GlobalData::user->getUserQuestBean() : nullptr;
    for (int id : questOrder(quests)) {
        SysQuestInfo* row = SysDataConfig::getSysQuestInfo(id);
        if (!row) {
            engine::log("MainQuestUI: no quest row %d; not listed", id);
            continue;
        }
        QuestItem* item = QuestItem::create();
        item->setsysQuestInfo(row);
        rows->add(item);
    }
    m_rows.reset(rows);
}

void MainQuestUI::wqviewinit() {
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&MainQuestUI::onQuestChanged),
                                                           QuestEvent::QUEST_CHANGED);
    // The list is created from m_rows, so the rows have to exist first.
    buildRows();
    m_list = List::create(m_rows.get(), static_cast<int>(kListWidth), static_cast<int>(kListHeight), 0, 0,
                          engine::Size{QuestItem::WIDTH, QuestItem::HEIGHT}, nullptr, nullptr, false, true);
    // Centres the list in a width of 640: (640 - 620) / 2 = 10.
    m_list->setxas3((640 - kListWidth) / 2);
    m_list->setyas3(0);
    addChild(m_list);
}

void MainQuestUI::onQuestChanged(engine::Object* /*object*/) {
    engine::RetainGuard guard(this);
    buildRows();
    if (m_list) m_list->refresh(m_rows.get(), true);
}
