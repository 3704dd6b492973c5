/*
 * Runs the training ground page: it lists the grounds the server sends and leads the player
 * through a ground's chain of bosses. A tapped row passes through onEnterEvent() and
 * onEnterReply() into the fight, which ends in onSingleBattleEnd(). A win is reported to the
 * server, its rewards are shown, and onRewardClose() then calls fightAgain() for the next boss or
 * backToList(). m_groundId and m_bossIndex carry the place in the chain from one callback to the
 * next, and an index of -1 means that no boss is current.
 */
#include "pve/LianwuchangUI.h"

#include <string>

#include "core/ErrorStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/WQEvent.h"
#include "data/SysLianwuchangInfo.h"
#include "data/UserData.h"
#include "data/UserLianwuchangData.h"
#include "data/UserLianwuchangInfo.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserTiliData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pve/JiangHuScene.h"
#include "pve/LianwuBackBarUI.h"
#include "pve/LianwuLinks.h"
#include "pve/LianwuchangItem.h"
#include "pve/TowerText.h"
#include "ui/MainDialog.h"

namespace {
using tower_text::floatText;
using tower_text::text;

constexpr int kFightType = 4;
constexpr int kTimeout = 20;
constexpr int kWarningOkCancel = 1;
constexpr const char* kRewardClose = "LianwuRewardUI.CLOSE";
constexpr float kBackBarGap = 10;

UserLianwuchangData* progress() { return GlobalData::user ? GlobalData::user->getUserLianwuchangData() : nullptr; }

engine::Array* ints(std::initializer_list<int> values) {
    engine::Array* array = engine::Array::create();
    for (int v : values) array->add(engine::Integer::create(v));
    return array;
}

void floatError(int code) {
    const std::string message = ErrorStringUtil::getLianwuchangErrorStr(code);
    // A code with an empty message shows nothing to the player.
    if (!message.empty()) floatText(message);
}
}  // namespace

LianwuchangUI* LianwuchangUI::create() { return finishCreate(new LianwuchangUI()); }

// Drops the two observers added in wqviewinit() and the popup's one, should it still be
// registered.
LianwuchangUI::~LianwuchangUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void LianwuchangUI::wqviewinit() {
    // Room for six rows: at a step of 245 the sixth ends at 5 * 245 + 240 = 1465, within these
    // 1470 points.
    SetRealSize({LianwuchangItem::WIDTH, LianwuchangItem::HEIGHT * 6 + 30});
    m_backBar = LianwuBackBarUI::create();
    // The bar belongs to the page and not to m_content, so it survives each rebuild of the list;
    // order 2 keeps it above the content at 1.
    addChild(m_backBar, 2);
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, engine::callfuncO(&LianwuchangUI::onEnterEvent), LianwuchangItem::ENTER_LIANWUCHANG);
    centre->addObserver(this, engine::callfuncO(&LianwuchangUI::onFightDataFailed), JiangHuScene::FIGHT_DATA_FAILED);
    send(HuodongHandler::GET_LIANWUCHANGINFO, engine::Array::create(), engine::callfuncO(&LianwuchangUI::onGetInfo));
}

void LianwuchangUI::send(const char* command, engine::Array* params, engine::SelCallFuncO selector) {
    CNetWorkManager* net = Global::getNetworkManager();
    // Without a connection the selector is not called, so the step waiting for this reply goes no
    // further.
    if (!net) {
        engine::log("LianwuchangUI: no connection for %s", command);
        return;
    }
    net->getDataManager()->sendCmd(command, params, this, selector, kTimeout);
}

// Answers null before the first list has arrived; if two rows share an id, the first one wins.
SysLianwuchangInfo* LianwuchangUI::groundOf(int id) const {
    if (!m_rows) return nullptr;
    for (std::size_t i = 0; i < m_rows->count(); ++i)
        if (auto* row = engine::as<SysLianwuchangInfo>(m_rows->objectAt(i)); row && row->getId() == id) return row;
    return nullptr;
}

// Zero covers an unknown ground, an index outside the list and an entry that is no integer, so
// callers test for 0 alone. With five bosses, the indexes -1 and 5 both give 0.
int LianwuchangUI::currentBoss() const {
    const SysLianwuchangInfo* ground = groundOf(m_groundId);
    engine::Array* bosses = ground ? ground->getBossid() : nullptr;
    if (!bosses || m_bossIndex < 0 || static_cast<std::size_t>(m_bossIndex) >= bosses->count()) return 0;
    const auto* boss = engine::as<engine::Integer>(bosses->objectAt(static_cast<std::size_t>(m_bossIndex)));
    return boss ? boss->getValue() : 0;
}

// The costs are a list of their own, read at the same index as the bosses, so the range is checked
// against the length of this list.
int LianwuchangUI::getBossTiliCost() const {
    const SysLianwuchangInfo* ground = groundOf(m_groundId);
    engine::Array* costs = ground ? ground->getTili() : nullptr;
    if (!costs || m_bossIndex < 0 || static_cast<std::size_t>(m_bossIndex) >= costs->count()) return 0;
    const auto* cost = engine::as<engine::Integer>(costs->objectAt(static_cast<std::size_t>(m_bossIndex)));
    return cost ? cost->getValue() : 0;
}

void LianwuchangUI::onGetInfo(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, HuodongHandler::GET_LIANWUCHANGINFO);
    engine::Array* grounds = reply.arrayAt(0);
    if (!grounds) {
        engine::log("LianwuchangUI: %s without its ground list", HuodongHandler::GET_LIANWUCHANGINFO);
        return;
    }
    // The old rows are replaced only once the reply is known to hold a list; a reply without one
    // leaves the page as it was.
    m_rows.reset(engine::Array::create());
    for (std::size_t i = 0; i < grounds->count(); ++i) {
        auto* element = engine::as<engine::Array>(grounds->objectAt(i));
        if (!element) {
            engine::log("LianwuchangUI: ground %zu is no record, skipped", i);
            continue;
        }
        SysLianwuchangInfo* row = SysLianwuchangInfo::create();
        row->loadFromServerData(element);
        m_rows->add(row);
    }
    // The records must be loaded before the rows are built, because each row reads its entry count
    // and progress from them.
    if (UserLianwuchangData* records = progress()) records->loadFromServerData(reply.at(1));
    buildRows();
}

void LianwuchangUI::buildRows() {
    // The rows do not follow changes in the records, so the whole content is replaced to bring
    // them up to date.
    if (m_content) m_content->removeFromParentAndCleanup(true);
    m_content = WQLayer::create();
    m_content->setxas3(0);
    m_content->setyas3(0);
    addChild(m_content, 1);
    float bottom = 0;
    const std::size_t count = m_rows ? m_rows->count() : 0;
    // Three rows lie at 0, 245 and 490, so bottom ends as 490 + 240 = 730 and the back bar goes to
    // 740. Without rows bottom stays 0 and the bar sits at 10.
    for (std::size_t i = 0; i < count; ++i) {
        LianwuchangItem* item = LianwuchangItem::create();
        item->setxas3((kWidth - LianwuchangItem::WIDTH) / 2);
        item->setyas3(static_cast<float>(i) * kRowGap);
        m_content->addChild(item);
        item->setsysinfo(engine::as<SysLianwuchangInfo>(m_rows->objectAt(i)));
        bottom = static_cast<float>(i) * kRowGap + LianwuchangItem::HEIGHT;
    }
    if (m_backBar) {
        m_backBar->setxas3((kWidth - LianwuchangItem::WIDTH) / 2);
        m_backBar->setyas3(bottom + kBackBarGap);
    }
}

void LianwuchangUI::onEnterEvent(engine::Object* event) {
    engine::RetainGuard keep(this);
    auto* posted = dynamic_cast<WQEvent*>(event);
    const int id = posted ? ReplyReader(posted->getData(), LianwuchangItem::ENTER_LIANWUCHANG).intAt(0, -1) : -1;
    // The handler gives up the posted event here, so its id has to be read first. An event without
    // a readable id yields -1.
    if (event) event->release();
    if (!groundOf(id)) {
        floatText(text("tqd_366"));
        return;
    }
    // Stored before the request, because onEnterReply() finds the record and the boss through
    // m_groundId and takes no id from the reply.
    m_groundId = id;
    send(HuodongHandler::USER_ENTERLIANWUCHANG, ints({id}), engine::callfuncO(&LianwuchangUI::onEnterReply));
}

void LianwuchangUI::onEnterReply(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, HuodongHandler::USER_ENTERLIANWUCHANG);
    if (!reply.succeeded()) return floatError(reply.code());
    UserLianwuchangData* records = progress();
    const UserLianwuchangInfo* record = records ? records->getLianwuchanginfo(m_groundId) : nullptr;
    // The chain resumes where the record stands: a stored 2 starts with the third boss, and no
    // record starts with the first.
    m_bossIndex = record ? record->getInt(4) : 0;
    const int boss = currentBoss();
    // No fight against a boss the ground does not list.
    if (boss == 0) {
        engine::log("LianwuchangUI: ground %d has no boss at index %d", m_groundId, m_bossIndex);
        m_bossIndex = -1;
        floatText(text("tqd_366"));
        return;
    }
    // The pair of ground and boss comes back as the second part of the fight's result, where
    // onSingleBattleEnd() takes it as the parameters of its report.
    LianwuLinks::showFight(LianwuLinks::trialsScreen(), kFightType, ints({boss}), this,
                           engine::callfuncO(&LianwuchangUI::onSingleBattleEnd), ints({m_groundId, boss}));
}

void LianwuchangUI::onSingleBattleEnd(engine::Object* data) {
    engine::RetainGuard keep(this);
    // The fight has ended, so the host no longer waits for its data, and a later failure event
    // must not be taken for this chain's.
    m_continuing = false;
    const ReplyReader result(data, "training-ground fight end");
    engine::Array* extra = result.arrayAt(1);
    // Only a result of 1 together with the ground and boss pair is reported as a win; anything
    // else is handled as a lost fight.
    if (result.intAt(0) == 1 && extra) {
        send(HuodongHandler::USER_FIGHTLIANWUCHANG, engine::Array::createCopy(extra),
             engine::callfuncO(&LianwuchangUI::onFightReply));
        return;
    }
    MainDialog* dialogs = RootServices::dialogHub();
    // With no dialog to ask the question, the chain ends as if the player had declined.
    if (!dialogs) return backToList();
    dialogs->showWarningDialog(this, text("tqd_367"), text("tqd_368"), kWarningOkCancel,
                               engine::callfuncO(&LianwuchangUI::onLoseQueding));
}

void LianwuchangUI::onLoseQueding(engine::Object* answer) {
    engine::RetainGuard keep(this);
    const ReplyReader reader(answer, "lost-fight choice");
    // Choice 0 fights the same boss again, as m_bossIndex has not moved. An answer that cannot be
    // read counts as 1 and leads to the list.
    if (reader.intAt(0, 1) == 0)
        fightAgain();
    else
        backToList();
}

void LianwuchangUI::fightAgain() {
    const int boss = currentBoss();
    JiangHuScene* host = LianwuLinks::shownFight();
    // The next fight reuses the host on screen, so both a boss and a shown host are needed;
    // lacking either, the chain ends in the list.
    if (boss == 0 || !host) {
        engine::log("LianwuchangUI: no boss %d or no fight host to go on with", boss);
        if (boss == 0) floatText(text("tqd_366"));
        return backToList();
    }
    // Set before the host gets the fight, so that a failure posted even during setData() is
    // recognised by onFightDataFailed().
    m_continuing = true;
    host->setData(kFightType, ints({boss}), this, engine::callfuncO(&LianwuchangUI::onSingleBattleEnd),
                  ints({m_groundId, boss}), true);
}

void LianwuchangUI::onFightReply(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, HuodongHandler::USER_FIGHTLIANWUCHANG);
    if (!reply.succeeded()) {
        floatError(reply.code());
        return backToList();
    }
    // All parts are checked before any state changes: stamina at 1, the next boss index at 2, the
    // rewards at 3 and the ground's record at 4. An incomplete reply therefore applies none of
    // them.
    if (!reply.hasArray(1) || !reply.hasInt(2) || !reply.hasArray(3) || !reply.hasArray(4)) {
        engine::log("LianwuchangUI: %s reply lacks its parts", HuodongHandler::USER_FIGHTLIANWUCHANG);
        return backToList();
    }
    const SysLianwuchangInfo* ground = groundOf(m_groundId);
    const int bosses = ground && ground->getBossid() ? static_cast<int>(ground->getBossid()->count()) : 0;
    // The title names the boss just beaten, so it is built before m_bossIndex moves on: index 1 of
    // five gives "2/5". Built later, it would name the next boss, or read "0/5" after the last.
    const std::string title = std::to_string(m_bossIndex + 1) + "/" + std::to_string(bosses) + text("tqd_369");
    UserData* user = GlobalData::user;
    if (user && user->getUserTiliData()) user->getUserTiliData()->loadFromServerData(reply.at(1));
    m_bossIndex = reply.intAt(2);
    engine::Array* shown = engine::Array::create();
    const ReplyReader records = reply.recordAt(3);
    for (std::size_t i = 0; i < records.size(); ++i) {
        UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
        change->loadFromPack(records.at(i));
        engine::Array* lines = change->makeUserResourceData();
        // The popup gets only the first line of each change, while giveReward() receives the whole
        // change.
        if (lines && lines->count() > 0) shown->add(lines->objectAt(0));
        if (user) user->giveReward(change);
    }
    // Keeps the local record in step with the server, so the next buildRows() shows the new
    // progress.
    if (UserLianwuchangData* progressRecords = progress()) progressRecords->setInfo(reply.at(4));
    // CLOSE carries no data that tells one opener from another, so the page listens only while its
    // own popup is due. The flag prevents a second registration, which could run onRewardClose()
    // twice for one close.
    if (!m_hearingClose) {
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&LianwuchangUI::onRewardClose),
                                                               kRewardClose);
        m_hearingClose = true;
    }
    LianwuLinks::showRewardList(shown, title, m_bossIndex == -1);
}

void LianwuchangUI::onRewardClose(engine::Object* event) {
    engine::RetainGuard keep(this);
    if (event) event->release();
    engine::NotificationCenter::getInstance()->removeObserver(this, kRewardClose);
    m_hearingClose = false;
    LianwuLinks::hideRewardList();
    // m_bossIndex already holds the server's next index here, so fightAgain() needs no step
    // forward.
    if (m_bossIndex == -1) return backToList();
    fightAgain();
}

void LianwuchangUI::onFightDataFailed(engine::Object* event) {
    engine::RetainGuard keep(this);
    if (event) event->release();
    // Only a later boss of our chain waits in the shown host; a first fight is given up by
    // the scene layer.
    if (!m_continuing) return;
    m_continuing = false;
    backToList();
}

void LianwuchangUI::backToList() {
    engine::RetainGuard keep(this);
    m_continuing = false;
    // The list is rebuilt and the trials screen, hidden since showFight(), is made visible before
    // the fight host is taken away.
    buildRows();
    setVisible(true);
    if (WQLayer* trials = LianwuLinks::trialsScreen()) trials->setVisible(true);
    LianwuLinks::hideFight();
}
