/*
 * Shows the day's actions and reward chests from one shared record, the player's UserDailyAction,
 * which daily() looks up anew at each use. DailyQuestUI builds both panels empty and asks the
 * server; onGetInfo() loads the reply into the record, and refresh() makes both panels rebuild
 * from it. Claiming a chest sends its threshold, loads the returned state into the same record and
 * posts DAILYACTION_CHANGED, which leads back to refresh(). The widgets do not watch the record,
 * so a change to it without a refresh leaves old numbers on screen.
 */
#include "rewards_shop/DailyQuestUI.h"

#include <string>

#include "core/GlobalData.h"
#include "core/WQEvent.h"
#include "core/events/QuestEvent.h"
#include "data/SysDailyAction.h"
#include "data/UserDailyAction.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/QuestCommon.h"
#include "rewards_shop/QuestLinks.h"
#include "ui/List.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
using quest_common::label;
using quest_common::text;

constexpr engine::Color3B kDark{52, 13, 0};
constexpr float kPanelWidth = 620;
constexpr float kListHeight = 290;
// The columns of the header and the rows: the action's text needs the widest.
constexpr float kColumnX[] = {20, 278, 376, 474};
// Each column must end before the next begins: 20 + 250 = 270 before 278, 278 + 90 = 368 before
// 376, and 376 + 90 = 466 before 474. The last ends at 574, inside the row width of 590.
constexpr float kColumnWidth[] = {250, 90, 90, 100};

// Null while there is no user, so callers have to allow for a missing record.
UserDailyAction* daily() { return GlobalData::user ? GlobalData::user->getUserDailyAction() : nullptr; }

void addBackground(WQLayer* panel, float height) {
    if (WQScale9Image* bg = WQScale9Image::createWithTexture("scale_bg_6", kPanelWidth, height)) {
        bg->setxas3(0);
        bg->setyas3(0);
        panel->addChild(bg);
    }
}
}  // namespace

// --- row -----------------------------------------------------------------------------------------

DailyQuestItem* DailyQuestItem::create() { return finishCreate(new DailyQuestItem()); }

void DailyQuestItem::setText(const std::string& content, const std::string& points, const std::string& progress) {
    // The old labels and button go first, so a second call replaces the row instead of stacking
    // texts. The member pointers are then reassigned one by one below.
    removeAllChildrenWithCleanup(true);
    const UserDailyAction* actions = daily();
    const bool finished = actions && actions->isActionFinished(m_action);
    const engine::Color3B colour = finished ? TextFieldManager::RED_TEXT_COLOR : kDark;
    m_text = label(kColumnWidth[0], HEIGHT, 22, content, colour, kColumnX[0], 0);
    m_text->setvAlign(engine::TextVAlignment::Center);
    addChild(m_text);
    m_points = label(kColumnWidth[1], HEIGHT, 22, points, colour, kColumnX[1], 0, engine::TextHAlignment::Center);
    m_points->setvAlign(engine::TextVAlignment::Center);
    addChild(m_points);
    m_progress = label(kColumnWidth[2], HEIGHT, 22, progress, colour, kColumnX[2], 0, engine::TextHAlignment::Center);
    m_progress->setvAlign(engine::TextVAlignment::Center);
    addChild(m_progress);
    m_button = WQButton::create("btn_go_0_s.png");
    m_button->setxas3(kColumnX[3] + (kColumnWidth[3] - m_button->getwidth()) / 2);
    m_button->setyas3((HEIGHT - m_button->getheight()) / 2);
    m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&DailyQuestItem::onButton),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button);
}

void DailyQuestItem::onButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    const UserDailyAction* actions = daily();
    // Only a record that says the action is finished blocks the tap; without a record the link is
    // still followed.
    if (actions && actions->isActionFinished(m_action)) return;
    QuestLinks::goDailyAction(m_action);
}

// --- action list -----------------------------------------------------------------------------------

DailyActionListUI* DailyActionListUI::create() { return finishCreate(new DailyActionListUI()); }

void DailyActionListUI::refresh() {
    removeAllChildrenWithCleanup(true);
    // The removal above may have freed the old list, so the pointer is dropped before anything
    // else is built.
    m_list = nullptr;
    addBackground(this, 400);
    const char* headers[] = {"tqd_706", "tqd_707", "tqd_708", "tqd_709"};
    for (int i = 0; i < 4; ++i) {
        m_headers[i] = label(kColumnWidth[i], 36, 22, text(headers[i]), kDark, kColumnX[i], 10,
                             i == 0 ? engine::TextHAlignment::Left : engine::TextHAlignment::Center);
        addChild(m_headers[i]);
    }
    engine::Array* rows = engine::Array::create();
    const UserDailyAction* actions = daily();
    if (SysDataConfig::Table* table = SysDataConfig::getAllSysDailyActionInfo()) {
        for (const auto& entry : table->entries()) {
            const auto* row = engine::as<SysDailyAction>(entry.value);
            if (!row) continue;
            DailyQuestItem* item = DailyQuestItem::create();
            // The type has to be set before setText(), which uses it to look up whether the action
            // is finished and so which colour the texts get.
            item->setaction(row->getType());
            // Without a record the count is 0. With a count of 2 and a limit of 5 the progress
            // reads "2/5".
            const int count = actions ? actions->getCount(row->getType()) : 0;
            item->setText(row->getDes(), std::to_string(row->getPoint()),
                          std::to_string(count) + "/" + std::to_string(row->getExecCountLimit()));
            rows->add(item);
        }
    }
    m_rows.reset(rows);
    // A row takes 40 + 5 = 45, so the height of 290 holds six whole rows (270) and part of a
    // seventh. Placed at 60, the list ends at 350, just above the points line at 355.
    m_list = List::create(rows, static_cast<int>(DailyQuestItem::WIDTH), static_cast<int>(kListHeight), 0, 0,
                          engine::Size{DailyQuestItem::WIDTH, DailyQuestItem::HEIGHT + ITEM_GAP}, nullptr, nullptr,
                          false, true);
    m_list->setxas3((kPanelWidth - DailyQuestItem::WIDTH) / 2);
    m_list->setyas3(60);
    addChild(m_list);
    const int points = actions ? actions->getInt3() : 0;
    m_pointsLine = label(640, 30, 22, text("tqd_710") + std::to_string(points) + text("tqd_711"), kDark, 20, 355);
    addChild(m_pointsLine);
}

// --- chests --------------------------------------------------------------------------------------

DailyActionRewardItem* DailyActionRewardItem::create() { return finishCreate(new DailyActionRewardItem()); }

void DailyActionRewardItem::settargetpt(int points) {
    m_points = points;
    removeAllChildrenWithCleanup(true);
    // Both pointers refer to children just removed. m_got in particular must be null again, or
    // showGotIcon() would take the mark as present and add none.
    m_icon = nullptr;
    m_got = nullptr;
    m_icon = WQImage::create("baoxiang_icon.png");
    if (m_icon) {
        m_icon->setxas3(26);
        m_icon->setyas3(5);
        addChild(m_icon);
        SetRealSize({m_icon->getwidth(), m_icon->getheight()});
    }
    // A height of 64 stands in for a missing icon, which puts the label at 5 + 64 + 2 = 71.
    const float labelY = 5 + (m_icon ? m_icon->getheight() : 64) + 2;
    m_label =
        label(140, 30, 20, std::to_string(points) + text("tqd_714"), kDark, 0, labelY, engine::TextHAlignment::Center);
    addChild(m_label);
    const UserDailyAction* actions = daily();
    // The mark needs both the points and a recorded claim: at 30 points, a chest of 50 stays
    // unmarked whatever the record says about it.
    if (actions && actions->getInt3() >= points && actions->isRewardGot(points)) showGotIcon();
    wqEnableTouch(true);
}

void DailyActionRewardItem::showGotIcon() {
    if (m_got) return;
    m_got = WQImage::create("check.png");
    if (!m_got) return;
    m_got->setxas3(30);
    m_got->setyas3(20);
    addChild(m_got);
}

void DailyActionRewardItem::onTouchEnded(engine::Touch* touch) {
    // Without its icon a chest has no hit area, so touches on it claim nothing.
    if (m_icon && NeedReactTouchEnd(touch)) claim();
}

void DailyActionRewardItem::claim() {
    const UserDailyAction* actions = daily();
    const int points = actions ? actions->getInt3() : 0;
    // A missing record counts as 0 points, so a positive threshold ends the claim here, before
    // actions is dereferenced below.
    if (points < m_points) {
        quest_common::floatText(text("tqd_712"));
        return;
    }
    if (actions->isRewardGot(m_points)) {
        quest_common::floatText(text("tqd_713"));
        return;
    }
    // Only the threshold is sent; points, rewards and the claimed state change locally once the
    // reply arrives.
    quest_common::send(PlayerOperaterReq::GET_DAILYACTION_REWARD, {m_points}, this,
                       engine::callfuncO(&DailyActionRewardItem::onGetReward));
}

void DailyActionRewardItem::onGetReward(engine::Object* data) {
    // The event posted at the end makes DailyQuestUI rebuild its chests, which removes this one
    // while its method is still running. The guard keeps it alive until then.
    engine::RetainGuard guard(this);
    const ReplyReader reply(data, PlayerOperaterReq::GET_DAILYACTION_REWARD);
    UserDailyAction* actions = daily();
    // Everything is checked before anything is applied, so a reply without its daily actions gives
    // no reward either. Only a reply that reports success yet lacks them is logged; a refusal just
    // shows the text.
    if (!reply.succeeded() || !reply.hasArray(2) || !actions) {
        if (reply.succeeded())
            engine::log("DailyActionRewardItem: the chest reply lacks its daily actions; nothing applied");
        quest_common::floatText(text("tqd_366"));
        return;
    }
    const std::string gained = quest_common::rewardText(reply.at(1));
    quest_common::giveReward(reply.at(1));
    quest_common::floatText(text("tqd_351") + gained);
    // The record must be loaded before the event goes out, because the observer rebuilds the list
    // and the chests from it at once.
    actions->loadFromServerData(reply.at(2));
    WQEvent::dispatchEvent(QuestEvent::create(QuestEvent::DAILYACTION_CHANGED));
}

DailyActionRewardUI* DailyActionRewardUI::create() { return finishCreate(new DailyActionRewardUI()); }

void DailyActionRewardUI::refresh() {
    removeAllChildrenWithCleanup(true);
    addBackground(this, 140);
    // The second bound protects the four places of m_chests. The chests stand 145 apart, at x =
    // 10, 155, 300 and 445.
    for (std::size_t i = 0; i < UserDailyAction::RewardPoint.size() && i < 4; ++i) {
        DailyActionRewardItem* chest = DailyActionRewardItem::create();
        chest->setxas3(static_cast<float>(i) * 145 + 10);
        chest->setyas3(8);
        chest->settargetpt(UserDailyAction::RewardPoint[i]);
        addChild(chest);
        m_chests[i] = chest;
    }
}

// --- tab -----------------------------------------------------------------------------------------

DailyQuestUI* DailyQuestUI::create() { return finishCreate(new DailyQuestUI()); }

// The notification centre must not be left with an observer that no longer exists.
DailyQuestUI::~DailyQuestUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void DailyQuestUI::wqviewinit() {
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&DailyQuestUI::onChanged),
                                                           QuestEvent::DAILYACTION_CHANGED);
    // Both panels stay empty until the reply calls refresh(). The list's background runs from 2 to
    // 402, which leaves a small gap before the chests at 410.
    m_list = DailyActionListUI::create();
    m_list->setxas3(10);
    m_list->setyas3(2);
    addChild(m_list);
    m_rewards = DailyActionRewardUI::create();
    m_rewards->setxas3(10);
    m_rewards->setyas3(410);
    addChild(m_rewards);
    quest_common::send(PlayerOperaterReq::GET_DAILYACTION_INFO, {}, this, engine::callfuncO(&DailyQuestUI::onGetInfo));
}

void DailyQuestUI::onGetInfo(engine::Object* data) {
    engine::RetainGuard guard(this);
    const ReplyReader reply(data, PlayerOperaterReq::GET_DAILYACTION_INFO);
    UserDailyAction* actions = daily();
    // The array itself decides, not the reply's success flag. On failure the record, the panels
    // and m_loaded stay as they were.
    if (!reply.hasArray(0) || !actions) {
        engine::log("DailyQuestUI: the daily-action reply holds no daily actions; nothing shown");
        quest_common::floatText(text("tqd_366"));
        return;
    }
    actions->loadFromServerData(reply.at(0));
    m_loaded = true;
    refresh();
}

void DailyQuestUI::refresh() {
    if (m_list) m_list->refresh();
    if (m_rewards) m_rewards->refresh();
}

void DailyQuestUI::onChanged(engine::Object* event) {
    engine::RetainGuard guard(this);
    refresh();
    if (event) event->release();
}
