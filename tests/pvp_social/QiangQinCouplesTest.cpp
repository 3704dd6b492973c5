/*
 * Plays the couples list, heart seizing and poaching of the courtship hub through a loopback
 * server, from sign-in to the requests that settle a fight. The fixture signs in, swaps the fight
 * and report hooks for recording ones and opens the couples tab; tests then tap rows, post events
 * or hand replies directly to the hub. Outcomes are read from the screens, from the server's list
 * of requests and from the static Asked. Loading is asynchronous, so a test waits for a completed
 * list and a lowered mask before it relies on the rows.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/ArrayFactory.h"
#include "core/GlobalData.h"
#include "core/HashMap.h"
#include "core/WQEvent.h"
#include "data/UserData.h"
#include "data/UserNeiliData.h"
#include "data/UserWaQiangJiaoCanYuZheInfo.h"
#include "data/UserXiaLvListDataInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/SceneDriver.h"
#include "pvp_social/CouplesRules.h"
#include "pvp_social/DuelLinks.h"
#include "pvp_social/QiangQinBars.h"
#include "pvp_social/QiangQinQiangXinShiUI.h"
#include "pvp_social/QiangQinUI.h"
#include "pvp_social/QiangQinWaQiangJiaoUI.h"
#include "pvp_social/QiangQinXiaLvListUI.h"
#include "shell/MainUI.h"
#include "shell/PushFixture.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

/// What the hub asked of the fight host and the battle reports, recorded instead of done.
struct Asked {
    static inline std::vector<std::string> calls;
    static inline std::vector<int> values;
    static inline engine::Object* target = nullptr;
    static inline engine::SelCallFuncO selector = nullptr;
};

/// The order in which the couples list's two events arrive.
class Sequence : public engine::Object {
public:
    // The notification centre would otherwise go on calling an observer that has been freed.
    ~Sequence() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    void watch(const std::string& name) {
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&Sequence::onEvent), name);
    }
    void onEvent(engine::Object* object) {
        auto* event = engine::as<WQEvent>(object);
        // The name is copied before the release below, which may be the event's last.
        names.push_back(event ? event->getName() : "");
        if (object) object->release();
    }
    std::vector<std::string> names;
};

/// A callback target counting its calls.
class Probe : public engine::Object {
public:
    void onCall(engine::Object* /*data*/) { ++calls; }
    int calls = 0;
};

class QiangQinCouplesTest : public push_testing::PushTest {
protected:
    // The saved hooks go back first, so the base teardown runs with those. m_sequence is still
    // null when the sign-in failed, hence safeRelease.
    void TearDown() override {
        DuelLinks::install(m_saved);
        engine::safeRelease(m_sequence);
        PushTest::TearDown();
    }
    // Looked up afresh on each call and null once the panel is gone, so a test can watch the hub
    // disappear.
    static QiangQinUI* hub() { return dynamic_cast<QiangQinUI*>(MainUI::current()->getPanel(MainUI::QIANGQIN)); }
    static QiangQinXiaLvListUI* couples() { return hub() ? hub()->getCouples() : nullptr; }
    // Null for an index past the end or when no list is shown, which a test can assert instead of
    // crashing.
    static QiangQinXiaLvListItemUI* row(std::size_t i) {
        engine::Array* rows = couples() ? couples()->getShownRows() : nullptr;
        return rows && i < rows->count() ? dynamic_cast<QiangQinXiaLvListItemUI*>(rows->objectAt(i)) : nullptr;
    }
    // Gives the parameters of each request with this command in the order the loopback keeps them:
    // size() counts them and back() is the newest.
    std::vector<std::string> sent(const std::string& command) const {
        std::vector<std::string> out;
        for (const auto& [client, request] : servers->gameData().loopback().requests())
            if (request.command == command) out.push_back(request.paramsJson);
        return out;
    }
    /// Signs in, records the fight host's and the reports' calls, opens the courtship screen
    /// and then its couples tab, and waits for page 1 and the player's state.
    void openCouplesAs(const char* account) {
        // An ASSERT that fails returns from this helper alone, so the test itself would go on
        // without its couples tab.
        startRoot();
        ASSERT_TRUE(enterGame(account, "jianghu"));
        ASSERT_TRUE(runUntil(inGame));
        ASSERT_TRUE(runUntil([] { return !Global::render || !Global::render->isRpcMask(); }));
        ASSERT_TRUE(closeAnnouncement());
        m_saved = DuelLinks::installed();
        // A copy of the installed hooks is changed, so those not replaced below stay as they were.
        DuelLinks::Hooks hooks = m_saved;
        hooks.showFight = [](WQLayer*, int type, engine::Array* data, engine::Object* target,
                             engine::SelCallFuncO selector, engine::Object* extra) {
            Asked::calls.push_back("fight");
            // Values are replaced and not appended, so they describe the latest fight: the type,
            // the player, and the share taken from the second entry of extra.
            Asked::values = {type, ArrayFactory::getInt(data, 0),
                             ArrayFactory::getInt(engine::as<engine::Array>(extra), 1)};
            Asked::target = target;
            Asked::selector = selector;
        };
        hooks.hideFight = [] { Asked::calls.push_back("hideFight"); };
        hooks.showReport = [](int id, WQLayer*) {
            Asked::calls.push_back("report");
            Asked::values = {id};
        };
        DuelLinks::install(hooks);
        Asked::calls.clear();
        // The watcher is in place before the screen opens, or the first page's completion would go
        // uncounted.
        m_sequence = new Sequence();
        m_sequence->watch(QiangQinXiaLvListUI::WANJIA_CANYUZHONG);
        m_sequence->watch(QiangQinXiaLvListUI::DATA_COMPLETE);
        MainUI::current()->showQiangQinUI(false, false);
        ASSERT_TRUE(
            runUntil([this] { return hub() && sent("QIANGQIN.GET_WAQIANGJIAO_STATE").size() == 1 && !masked(); }));
        hub()->getTabs()->tap(1);
        ASSERT_TRUE(waitForCouples(1));
    }
    // The count runs from the start of the watch or from the last names.clear(): the second load
    // in a test is number 2, but number 1 after a clear.
    bool waitForCouples(std::size_t completes) {
        return runUntil([this, completes] { return completions() >= completes && !masked(); });
    }
    std::size_t completions() const {
        std::size_t n = 0;
        for (const std::string& name : m_sequence->names) n += name == QiangQinXiaLvListUI::DATA_COMPLETE ? 1 : 0;
        return n;
    }
    static void page(const char* word) {
        WQEvent::dispatchEvent(
            WQEvent::create(QiangQinShowMoreUI::FAN_YE, engine::Array::createWith({engine::String::create(word)})));
    }
    static void post(const std::string& name, engine::Array* data) {
        WQEvent::dispatchEvent(WQEvent::create(name, data));
    }
    static UserXiaLvListDataInfo* couple(int husband, int wife, int stones = 100, int a = 1, int b = 3) {
        UserXiaLvListDataInfo* record = UserXiaLvListDataInfo::create();
        // Slot 4 holds the stones and slots 10 and 14 the two members' weights, the three values
        // heartShares works from; slots 7 and 11 are the names.
        record->loadFromPack(json("[" + std::to_string(husband) + ", " + std::to_string(wife) + ", 300, 0, " +
                                  std::to_string(stones) + ", 0, 0, \"He\", 0, 10001, " + std::to_string(a) +
                                  ", \"She\", 0, 10002, " + std::to_string(b) + ", 0, \"\", \"\"]"));
        return record;
    }

    DuelLinks::Hooks m_saved;
    Sequence* m_sequence = nullptr;
};

TEST_F(QiangQinCouplesTest, PageOneShowsTheOwnCoupleWithAViewButtonAndThePagerStopsAtBothEnds) {
    openCouplesAs("wanderer");
    QiangQinXiaLvListUI* list = couples();
    EXPECT_EQ(list->getRole(), couples::ROLE_SEIZE);
    ASSERT_EQ(list->getShownRows()->count(), 10u);
    EXPECT_EQ(list->getTotalPages(), 2);
    EXPECT_FALSE(list->isLastPage());
    // The own couple comes from the player's state: a view button, and its luck is his.
    ASSERT_NE(row(0), nullptr);
    EXPECT_EQ(row(0)->getData()->getSecondPlayerId(), 20077);
    EXPECT_EQ(row(0)->getRole(), couples::ROLE_VIEW);
    EXPECT_EQ(GlobalData::user->getPartnerLuck(), row(0)->getData()->getInt(2));
    EXPECT_EQ(row(1)->getRole(), couples::ROLE_SEIZE);
    EXPECT_EQ(sent("QIANGQIN.GET_WAQIANGJIAO_STATE").size(), 1u);  // with a partner, only the hub's

    // Kept as a base line: a step past either end must add no request, and the one turn between
    // them exactly one.
    const std::size_t pages = sent("QIANGQIN.GET_XIALV_LIST_DATA").size();
    page("pre");
    frames(2);
    EXPECT_TRUE(floated(text("tqd_693")));
    EXPECT_EQ(sent("QIANGQIN.GET_XIALV_LIST_DATA").size(), pages);

    page("next");
    ASSERT_TRUE(runUntil([&] { return couples()->getPage() == 2 && !masked(); }));
    EXPECT_EQ(couples()->getShownRows()->count(), 3u);
    EXPECT_TRUE(couples()->isLastPage());
    EXPECT_EQ(sent("QIANGQIN.GET_XIALV_LIST_DATA").back(), "[2]");
    EXPECT_EQ(couples()->getPagerCaption(), text("tqd_319") + "2/2" + text("tqd_692"));
    EXPECT_EQ(couples()->getFirstPageRows()->count(), 10u);  // later pages are never marked
    page("next");
    frames(2);
    EXPECT_EQ(sent("QIANGQIN.GET_XIALV_LIST_DATA").size(), pages + 1);

    // An empty answer keeps the page shown, whichever way the player paged.
    const std::string caption = couples()->getPagerCaption();
    page("pre");
    // The empty page is handed over while the real request is still out, so the checks see the
    // screen between the two answers. Page and caption must not have moved to 1 ahead of an answer
    // that has rows.
    couples()->onLaterPage(json("[[], 2]"));
    EXPECT_EQ(couples()->getPage(), 2);
    EXPECT_EQ(couples()->getPagerCaption(), caption);
    EXPECT_EQ(couples()->getShownRows()->count(), 3u);
    EXPECT_TRUE(floated(text("tqd_694")));
    ASSERT_TRUE(runUntil([] { return couples()->getPage() == 1 && !masked(); }));  // the real answer
    page("next");
    // This empty answer lacks even the page count, and the player is going forward: the page stays
    // 1.
    couples()->onLaterPage(json("[]"));
    EXPECT_EQ(couples()->getPage(), 1);
    EXPECT_EQ(couples()->getShownRows()->count(), 10u);
    ASSERT_TRUE(runUntil([] { return couples()->getPage() == 2 && !masked(); }));
    // Malformed pages change nothing either.
    couples()->onLaterPage(json("[7, 2]"));
    couples()->onLaterPage(nullptr);
    EXPECT_EQ(couples()->getShownRows()->count(), 3u);

    // A search is a page 1 of its own; the page number stays.
    post(QiangQinSouSuoKuangUI::SEARCH, engine::Array::createWith({engine::String::create("mo li")}));
    ASSERT_TRUE(waitForCouples(2));
    ASSERT_EQ(couples()->getShownRows()->count(), 1u);
    EXPECT_EQ(row(0)->getData()->getText(11), "Mo Li");
    EXPECT_EQ(couples()->getPage(), 2);
}

TEST_F(QiangQinCouplesTest, SeededHeartSeizingPicksTheHusbandFiveTimesInNineAndSendsTheFoughtMembersShare) {
    UserXiaLvListDataInfo* pair = couple(20151, 20152);
    // srand48 fixes the sequence of the drand48 family, so draws taken from it repeat from run to
    // run.
    srand48(20151);
    int husband = 0;
    constexpr int kDraws = 9000;
    for (int i = 0; i < kDraws; ++i) husband += pair->getRandomUID4QiangXinShi() == 20151 ? 1 : 0;
    // Five ninths of 9000 is 5000 draws; the tolerance of 0.02 lets the count stray by 180 either
    // way.
    EXPECT_NEAR(husband / static_cast<double>(kDraws), 5.0 / 9.0, 0.02);

    openCouplesAs("wanderer");
    QiangQinXiaLvListItemUI* target = row(1);
    ASSERT_NE(target, nullptr);
    engine::SceneDriver::tapNode(target->getButton());
    frames(1);
    QiangQinQiangXinShiJieGuoYuLanUI* preview = hub()->getSeizePreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(
        preview->getHusbandShare(),
        couples::heartShares(target->getData()->getInt(4), target->getData()->getInt(10), target->getData()->getInt(14))
            .husband);
    // Shares and ids are copied now, because the press below closes the preview and a reload may
    // replace the row.
    const int husbandShare = preview->getHusbandShare();
    const int wifeShare = preview->getWifeShare();
    const int husbandId = target->getData()->getFirstPlayerId();
    const int wifeId = target->getData()->getSecondPlayerId();
    preview->onButton(preview->getAttackButton(), engine::ControlEvent::kTouchUpInside);  // the preview goes
    EXPECT_EQ(hub()->getSeizePreview(), nullptr);
    // The member to fight is drawn at random, so the test takes the hub's choice and follows the
    // share that belongs to it.
    const int fought = hub()->getSeizeTarget();
    ASSERT_TRUE(fought == husbandId || fought == wifeId);
    const int share = fought == husbandId ? husbandShare : wifeShare;
    ASSERT_TRUE(runUntil([this] { return sent("BIWU.SHIFOU_NENG_BIWU").size() == 1 && !masked(); }));
    EXPECT_EQ(sent("BIWU.SHIFOU_NENG_BIWU")[0], "[" + std::to_string(fought) + "]");
    // The fight waits for the 0.01 s step.
    ASSERT_TRUE(runUntil([] { return !Asked::calls.empty(); }));
    ASSERT_EQ(Asked::calls[0], "fight");
    EXPECT_EQ(Asked::values, (std::vector<int>{3, fought, share}));

    // The fight's end sends the share of the member fought, whatever the map held for the other.
    hub()->onSeizeEnd(json("[1, [" + std::to_string(fought) + ", " + std::to_string(share) + "]]"));
    ASSERT_TRUE(runUntil([this] { return sent("QIANGQIN.QIANGXINSHI_JIEGUO").size() == 1 && !masked(); }));
    EXPECT_EQ(sent("QIANGQIN.QIANGXINSHI_JIEGUO")[0],
              "[1," + std::to_string(fought) + "," + std::to_string(share) + "]");
    // No fight was recorded: the stand-in settles nothing and the hub opens nothing.
    EXPECT_EQ(hub()->getSeizeResult(), nullptr);

    // The first entry is the amount shown; the list after it is the inner energy, whose first
    // number, 3, becomes the current one.
    hub()->onSeizeValue(json("[-2, [3, 10, 0, 0, 0]]"));
    ASSERT_NE(hub()->getSeizeResult(), nullptr);
    EXPECT_EQ(hub()->getSeizeResult()->getValueLabel()->getString(), text("tqd_47") + " -2");
    EXPECT_EQ(GlobalData::user->getUserNeiliData()->getCurrent(), 3);
    // Its report button waits for the reloaded list before the report opens.
    Asked::calls.clear();
    hub()->getSeizeResult()->onButton(hub()->getSeizeResult()->getReportButton(), engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(hub()->getSeizeResult(), nullptr);
    EXPECT_TRUE(hub()->isAwaitingCouples());
    EXPECT_TRUE(Asked::calls.empty());
    // The list loaded when the tab opened was completion 1 and names has not been cleared, so the
    // reload is number 2.
    ASSERT_TRUE(waitForCouples(2));
    EXPECT_EQ(Asked::calls, (std::vector<std::string>{"report"}));
    EXPECT_EQ(Asked::values, (std::vector<int>{fought}));
    EXPECT_FALSE(hub()->isAwaitingCouples());
}

TEST_F(QiangQinCouplesTest, AnEmptyCheckOrAHubGoneDuringTheWaitStartsNoFight) {
    openCouplesAs("wanderer");
    // An empty reply has no text to accept, so nothing may be scheduled; the three frames give a
    // wrongly started fight time to show.
    hub()->onSeizeCheck(json("[]"));
    frames(3);
    EXPECT_TRUE(Asked::calls.empty());

    // The map is keyed by player id, as in the payload the preview posts, so a share can be found
    // for whichever member the hub draws.
    HashMap* values = HashMap::create();
    values->put(20153, engine::Integer::create(8));
    values->put(20154, engine::Integer::create(25));
    post(QiangQinQiangXinShiJieGuoYuLanUI::JINGONG, engine::Array::createWith({couple(20153, 20154), values}));
    const int target = hub()->getSeizeTarget();
    EXPECT_TRUE(target == 20153 || target == 20154);
    hub()->onSeizeCheck(json("[\"The challenge is accepted.\"]"));
    EXPECT_TRUE(Asked::calls.empty());  // not at once
    // The accepted fight is still pending at this point. Hiding the hub has to end the wait with
    // it, or the delayed step would act for a screen that is gone.
    MainUI::current()->hidePanel(MainUI::QIANGQIN);
    ASSERT_EQ(hub(), nullptr);
    frames(10);
    EXPECT_TRUE(Asked::calls.empty());
}

TEST_F(QiangQinCouplesTest, ViewingACoupleOpensTheIntimacyTabForTheWifeAndTheCompetitorsForTheHusband) {
    openCouplesAs("wanderer");
    // The player is the husband of his couple: his wife's competitors, no cancel button.
    engine::SceneDriver::tapNode(row(0)->getButton());
    ASSERT_TRUE(runUntil([this] {
        return hub()->getCompetitors() && sent("QIANGQIN.GET_WAQIANGJIAO_LIST_DATA").size() == 1 && !masked();
    }));
    EXPECT_EQ(hub()->getCompetitors()->getCoupleId(), 20077);
    EXPECT_EQ(hub()->getPoachingTarget(), 20077);
    EXPECT_FALSE(hub()->getCancelPoachingButton()->isVisible());
    // The competitor list has taken the place of the couples list.
    EXPECT_EQ(couples(), nullptr);
    // As the wife of a couple: the intimacy tab.
    post(QiangQinXiaLvListItemUI::CHAKAN, engine::Array::createWith({couple(20002, 20001)}));
    EXPECT_EQ(hub()->getCompetitors(), nullptr);
    EXPECT_EQ(hub()->getTabs()->getIndex(), 1);
}

TEST_F(QiangQinCouplesTest, APoachingToItsEndMarksTheCoupleRanksTheCompetitorsAndLoadsThePartnerAfterTheList) {
    openCouplesAs("suitor");
    EXPECT_EQ(couples()->getRole(), couples::ROLE_POACH);
    // With no poaching under way just the completion is announced, without WANJIA_CANYUZHONG
    // before it.
    EXPECT_EQ(m_sequence->names, (std::vector<std::string>{QiangQinXiaLvListUI::DATA_COMPLETE}));
    ASSERT_EQ(row(0)->getData()->getSecondPlayerId(), 20152);
    EXPECT_EQ(row(0)->getRole(), couples::ROLE_POACH);
    EXPECT_EQ(row(0)->getInfoLine()->getString(), text("tqd_689") + "2");

    // Cancel sends nothing; OK starts the poaching (its coins paid) and shows the competitors.
    const int coins = GlobalData::user->getValue(1);
    // The reply is the button pressed, then the target in a list of its own: 1 is cancel and 0 is
    // OK.
    hub()->onPoachConfirm(json("[1, [20152]]"));
    frames(2);
    EXPECT_TRUE(sent("QIANGQIN.QUEDING_WAQIANGJIAO").empty());
    hub()->onPoachConfirm(json("[0, [20152]]"));
    ASSERT_TRUE(runUntil([] { return hub()->getCompetitors() && hub()->getCompetitors()->getRows() && !masked(); }));
    EXPECT_TRUE(hub()->isPoaching());
    EXPECT_TRUE(hub()->getCancelPoachingButton()->isVisible());
    EXPECT_EQ(GlobalData::user->getValue(1), coins - 1000);
    engine::Array* rows = hub()->getCompetitors()->getRows();
    ASSERT_EQ(rows->count(), 3u);
    std::vector<int> ids;
    for (std::size_t i = 0; i < rows->count(); ++i)
        ids.push_back(
            dynamic_cast<QiangQinWaQiangJiaoCanYuZheListItemUI*>(rows->objectAt(i))->getRecord()->getPlayerId());
    EXPECT_EQ(ids, (std::vector<int>{20175, 20176, 20082}));  // 12, 12, then the player's 0
    auto* own = dynamic_cast<QiangQinWaQiangJiaoCanYuZheListItemUI*>(rows->objectAt(2));
    EXPECT_TRUE(own->getRecord()->isLastEntry());
    EXPECT_EQ(own->getNameLine()->getString(), "Gao Feng" + text("tqd_676"));
    // The player's own row hides its button, as he cannot fight himself.
    EXPECT_FALSE(own->getButton()->isVisible());
    // A second poaching is refused before any dialog.
    post(QiangQinXiaLvListItemUI::WAQIANGJIAO, engine::Array::createWith({couple(20153, 20154)}));
    EXPECT_TRUE(floated(text("tqd_660")));

    // The refresh callback runs once, before the rebuilt list, and not on the next refresh.
    auto* probe = new Probe();
    // The callback is good for one reply; the caller has to pass it again to hear of another.
    hub()->getCompetitors()->refresh(probe, engine::callfuncO(&Probe::onCall));
    ASSERT_TRUE(runUntil([&] { return probe->calls == 1 && !masked(); }));
    hub()->getCompetitors()->refresh(nullptr, nullptr);
    // Three list requests by now: the opening, the refresh with the probe and the one without it.
    ASSERT_TRUE(runUntil([this] { return sent("QIANGQIN.GET_WAQIANGJIAO_LIST_DATA").size() == 3 && !masked(); }));
    EXPECT_EQ(probe->calls, 1);
    probe->release();

    // Back on the couples tab the poached couple is marked before the list says it is complete.
    m_sequence->names.clear();
    // Going by way of tab 0 makes the hub load the couples again.
    hub()->getTabs()->tap(0);
    hub()->getTabs()->tap(1);
    ASSERT_TRUE(waitForCouples(1));
    // The order matters: a listener that acts on the completion finds the row already marked.
    EXPECT_EQ(m_sequence->names,
              (std::vector<std::string>{QiangQinXiaLvListUI::WANJIA_CANYUZHONG, QiangQinXiaLvListUI::DATA_COMPLETE}));
    EXPECT_TRUE(row(0)->isPoached());
    EXPECT_EQ(row(0)->getRole(), couples::ROLE_VIEW);

    // Two won fights: the first continues, the second ends the poaching with the wife.
    for (int rival : {20175, 20176}) {
        // A fight is put on the server's record before its end is reported, since an end without
        // one settles nothing.
        ASSERT_NE(call(network()->getDataManager(), "JH.LOAD_FIGHT_DATA",
                       params({engine::Integer::create(rival), engine::Integer::create(3)})),
                  nullptr);
        hub()->onPoachEnd(json("[1, [" + std::to_string(rival) + "]]"));
        // The first win stops at a result popup, which QUEDING closes; the second ends the
        // poaching and leads back to the couples tab.
        if (rival == 20175) {
            ASSERT_TRUE(runUntil([] { return hub()->getPoachResult() && !masked(); }));
            EXPECT_EQ(hub()->getPoachResult()->getValueLabel()->getString(), text("tqd_679") + "5");
            post(QiangQinWaQiangJiaoJieGuoUI::QUEDING, engine::Array::create());
            EXPECT_EQ(hub()->getPoachResult(), nullptr);
        }
    }
    ASSERT_TRUE(runUntil([] { return !hub()->isPoaching(); }));
    EXPECT_NE(couples(), nullptr);
    // The list is still loading here and the partner has not been asked for. The hub holds that
    // request back until the list is complete, so the steps are: poaching over, list loaded,
    // partner requested.
    EXPECT_TRUE(hub()->isAwaitingCouples());
    EXPECT_TRUE(sent("QIANGQIN.GET_WAQIANGJIAO_JIEGUO_DATA").empty());
    ASSERT_TRUE(runUntil([] { return GlobalData::user->getPartnerId() == 20152 && !masked(); }));
    EXPECT_EQ(sent("QIANGQIN.GET_WAQIANGJIAO_JIEGUO_DATA").size(), 1u);
    EXPECT_FALSE(hub()->isAwaitingCouples());
    // The new couple is the player's own, first on the list.
    EXPECT_EQ(row(0)->getData()->getFirstPlayerId(), 20082);
    EXPECT_EQ(row(0)->getRole(), couples::ROLE_VIEW);
}

TEST_F(QiangQinCouplesTest, MalformedPoachingRepliesChangeNothingAndCancellingReturnsToTheCouples) {
    openCouplesAs("suitor");
    hub()->onPoachConfirmed(json("[]"));
    hub()->onPoachConfirmed(json("[18]"));
    EXPECT_FALSE(hub()->isPoaching());
    EXPECT_NE(couples(), nullptr);
    // Three kinds of malformed reply: an empty one, one entry instead of three, and three entries
    // with the wrong contents. None may take the couples list away or set the hub waiting for a
    // reload.
    for (const char* reply : {"[]", "[[1, 2, 3, 4, 0]]", "[[1], \"x\", 3]"}) {
        hub()->onPoachValue(json(reply));
        EXPECT_NE(couples(), nullptr) << reply;
        EXPECT_FALSE(hub()->isAwaitingCouples()) << reply;
    }
    hub()->onSeizeValue(json("[]"));
    EXPECT_EQ(hub()->getSeizeResult(), nullptr);

    // A proper start has to come first, since the cancel button shows while a poaching runs.
    hub()->onPoachConfirm(json("[0, [20154]]"));
    ASSERT_TRUE(runUntil([] { return hub()->getCompetitors() && hub()->getCompetitors()->getRows() && !masked(); }));
    engine::SceneDriver::tapNode(hub()->getCancelPoachingButton());
    ASSERT_TRUE(
        runUntil([this] { return couples() && sent("QIANGQIN.CHEXIAO_WAQIANGJIAO").size() == 1 && !masked(); }));
    EXPECT_FALSE(hub()->isPoaching());
    // The target goes back to 0 together with the flag, so nothing of 20154 is left behind.
    EXPECT_EQ(hub()->getPoachingTarget(), 0);
    EXPECT_FALSE(hub()->getCancelPoachingButton()->isVisible());
}

TEST_F(QiangQinCouplesTest, TheLastCompetitorIsMarkedWhereverItRanksAndNoEnergyPostsNoAttack) {
    openCouplesAs("suitor");
    auto* list = QiangQinWaQiangJiaoCanYuZheListUI::create(20152);
    // The list is not added to any parent, so the test keeps a reference of its own; the releases
    // at the end pair with these retains.
    list->retain();
    // Waiting for the list's own request first keeps its answer from overwriting the rows given by
    // hand below.
    ASSERT_TRUE(runUntil([this] { return sent("QIANGQIN.GET_WAQIANGJIAO_LIST_DATA").size() == 1 && !masked(); }));
    // The scores 5, 9 and 12 arrive rising and are shown falling, so the last entry sent ends up
    // first. The mark follows the place in the reply and not the rank; by rank, 20175 with its 5
    // would carry it.
    list->onList(json(R"([[20175, 0, 5, "Qiu Feng", 1, 10005, 60, 80], [20176, 0, 9, "Ruan Xing", 1, 10001, 55, 75],
                          [20177, 0, 12, "Sima Lang", 1, 10003, 60, 80]])"));
    ASSERT_EQ(list->getRows()->count(), 3u);
    auto* first = dynamic_cast<QiangQinWaQiangJiaoCanYuZheListItemUI*>(list->getRows()->objectAt(0));
    EXPECT_EQ(first->getRecord()->getPlayerId(), 20177);
    EXPECT_TRUE(first->getRecord()->isLastEntry());
    EXPECT_EQ(first->getNameLine()->getString(), "Sima Lang" + text("tqd_676"));
    auto* second = dynamic_cast<QiangQinWaQiangJiaoCanYuZheListItemUI*>(list->getRows()->objectAt(1));
    EXPECT_FALSE(second->getRecord()->isLastEntry());
    // A malformed reply keeps the rows.
    list->onList(json(R"("x")"));
    list->onList(nullptr);
    EXPECT_EQ(list->getRows()->count(), 3u);

    // Without inner energy neither a row nor a preview posts an attack.
    auto* counter = new push_testing::EventCounter();
    counter->watch(QiangQinWaQiangJiaoCanYuZheListItemUI::ZHENGDUO);
    counter->watch(QiangQinWaQiangJiaoJieGuoYuLanUI::JINGONG);
    counter->watch(QiangQinQiangXinShiJieGuoYuLanUI::JINGONG);
    // At 0 the three buttons are pressed in turn while the counter watches all three event names,
    // so a post from any of them would show.
    GlobalData::user->getUserNeiliData()->setCurrent(0);
    first->onButton(first->getButton(), engine::ControlEvent::kTouchUpInside);
    auto* preview = QiangQinWaQiangJiaoJieGuoYuLanUI::create(first->getRecord());
    preview->retain();
    preview->onButton(preview->getAttackButton(), engine::ControlEvent::kTouchUpInside);
    auto* seize = QiangQinQiangXinShiJieGuoYuLanUI::create(couple(20153, 20154));
    seize->retain();
    seize->onButton(seize->getAttackButton(), engine::ControlEvent::kTouchUpInside);
    frames(2);
    EXPECT_TRUE(counter->counts.empty());
    // One unit is enough to attack: the row and the seizing preview now post.
    GlobalData::user->getUserNeiliData()->setCurrent(1);
    first->onButton(first->getButton(), engine::ControlEvent::kTouchUpInside);
    seize->onButton(seize->getAttackButton(), engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(counter->counts[QiangQinWaQiangJiaoCanYuZheListItemUI::ZHENGDUO], 1);
    ASSERT_EQ(counter->counts[QiangQinQiangXinShiJieGuoYuLanUI::JINGONG], 1);
    // The shares go by player id: 100 stones with weights 1 and 3.
    engine::Array* payload = counter->last[QiangQinQiangXinShiJieGuoYuLanUI::JINGONG];
    auto* values = engine::as<HashMap>(payload->objectAt(1));
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(engine::as<engine::Integer>(values->get(20153))->getValue(), 8);
    EXPECT_EQ(engine::as<engine::Integer>(values->get(20154))->getValue(), 25);
    counter->release();
    seize->release();
    preview->release();
    list->release();
}

}  // namespace
