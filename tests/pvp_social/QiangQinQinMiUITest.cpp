/*
 * Plays the intimacy tab of the courtship screen inside the running game shell, from the couple
 * reply to divorce and screen close. The fixture starts the shell, loads the level, ring and
 * interaction tables, logs in and opens the hub; each test then taps nodes or hands reply JSON
 * straight to the panel. Results are read from three places that must agree: the labels, the
 * couple record with the global user data, and the requests kept by the loopback server. Tables
 * must be loaded before the panel is built, and waits on the request mask separate one exchange
 * from the next.
 */
#include "pvp_social/QiangQinQinMiUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GlobalData.h"
#include "data/SysHunJieLevelInfo.h"
#include "data/SysXiaLvLevelInfo.h"
#include "data/UserData.h"
#include "data/UserXiaLvListDataInfo.h"
#include "engine/base/Array.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "managers/SysDataConfig.h"
#include "pvp_social/CourtshipRules.h"
#include "pvp_social/IntimacyRules.h"
#include "pvp_social/QiangQinBars.h"
#include "pvp_social/QiangQinDaZaoUI.h"
#include "pvp_social/QiangQinUI.h"
#include "pvp_social/QiangQinXiaLvDengJiListUI.h"
#include "pvp_social/QiangQinXiuShuUI.h"
#include "pvp_social/QiangQinZhaoQinListUI.h"
#include "shell/MainUI.h"
#include "shell/PushFixture.h"
#include "ui/List.h"
#include "ui/TabButton.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

/// The sample player (husband of Liu Mei, 20077; luck 950, ring 2) on the intimacy tab.
class QiangQinQinMiUITest : public push_testing::PushTest {
protected:
    // Looked up afresh on each call, so it turns null once the panel is hidden; the last step of
    // the sheet test relies on that.
    static QiangQinUI* hub() { return dynamic_cast<QiangQinUI*>(MainUI::current()->getPanel(MainUI::QIANGQIN)); }
    // Null both when the screen is closed and when the hub has no intimacy panel, so wait
    // conditions can poll it from the first frame.
    static QiangQinQinMiUI* panel() { return hub() ? hub()->getQinMi() : nullptr; }
    /// The partner-level, ring and interaction tables as shipped (the game loads them at start).
    static void loadShippedTables() {
        // The first name is the table type handed to the config parser, the second the resource
        // path; a new table needs both.
        const std::pair<const char*, const char*> tables[] = {{"xialvlevel", "data/sys_xialvlevel.json"},
                                                              {"hunjielevel", "data/sys_hunjielevel.json"},
                                                              {"qinmihudong", "data/sys_qinmihudong.json"}};
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // ASSERT macros return from the enclosing function, so this helper and the open helpers
        // have to stay void.
        for (const auto& [type, file] : tables) {
            // Each table needs its own string, because ownership of the text moves into the parser
            // call.
            auto text = std::make_unique<std::string>();
            ASSERT_TRUE(files->getFileData(files->fullPathForFilename(file), *text)) << file;
            SysDataConfig::onGetJsonInfo(nullptr, type, std::move(text));
        }
    }
    // Brings the shell to the point where the hub has been asked to open, without waiting for the
    // couple. The order matters: the root exists before the tables load, and the tables are in
    // place before any panel reads them. Login, mask and announcement are cleared first so that
    // they don't cover the screen.
    void open(bool openDivorce = false) {
        startRoot();
        loadShippedTables();
        ASSERT_TRUE(enterGame("wanderer", "jianghu"));
        ASSERT_TRUE(runUntil(inGame));
        ASSERT_TRUE(runUntil([] { return !Global::render || !Global::render->isRpcMask(); }));
        ASSERT_TRUE(closeAnnouncement());
        MainUI::current()->showQiangQinUI(false, openDivorce);
    }
    // For tests that start from a finished panel. Being built shows that the couple has arrived;
    // the mask must be gone as well before a test taps or counts requests.
    void openBuilt() {
        open();
        ASSERT_TRUE(runUntil([] { return panel() && panel()->isBuilt() && !masked(); }));
    }
    /// The parameters of the last request of `command`, as sent.
    std::string lastParams(const std::string& command) const {
        // Each match overwrites the one before, so the latest request wins; an empty string means
        // the command was not sent.
        std::string found;
        for (const auto& [client, request] : servers->gameData().loopback().requests())
            if (request.command == command) found = request.paramsJson;
        return found;
    }
    // The marker keeps a missing label apart from a label that exists but is empty, which some
    // tests expect for the ring line.
    static std::string textOf(WQLabel* label) { return label ? label->getString() : "<none>"; }
    static bool frameLoaded(const std::string& name) {
        testing_support::LogCapture quiet;
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
    }
};

TEST_F(QiangQinQinMiUITest, TheCoupleItsLevelAndAnInteractionToItsReply) {
    // Watching has to start before the screen opens, since the event is posted while opening and
    // would otherwise be missed.
    events->watch(QiangQinQinMiUI::DATA_INIT);
    openBuilt();
    EXPECT_EQ(events->counts[QiangQinQinMiUI::DATA_INIT], 1);
    EXPECT_TRUE(hub()->getDivorceButton()->isVisible());
    UserXiaLvListDataInfo* couple = panel()->getCouple();
    EXPECT_EQ(couple->getFirstPlayerId(), 20001);
    EXPECT_EQ(couple->getSecondPlayerId(), 20077);
    EXPECT_EQ(couple->getText(11), "Liu Mei");
    ASSERT_NE(panel()->getCurrentLevel(), nullptr);
    EXPECT_EQ(panel()->getCurrentLevel()->getLevel(), 3);
    EXPECT_EQ(panel()->getNextLevel()->getLevel(), 4);
    EXPECT_EQ(textOf(panel()->getLevelNameLabel()), "Confidant");
    EXPECT_EQ(textOf(panel()->getBonusLabel()), "+6%");
    // The right-hand number is the luck threshold of the next level, not of the current one: level
    // 3 is shown against the 1600 of level 4.
    EXPECT_EQ(textOf(panel()->getLuckLabel()), "950/1600");
    EXPECT_EQ(textOf(panel()->getCountLabel()), "0/3");
    EXPECT_EQ(textOf(panel()->getRingNameLabel()), "Silver Ring (stage 1)");
    EXPECT_EQ(textOf(panel()->getAttackLabel()), "+40");
    ASSERT_NE(panel()->getRingImage(), nullptr);
    // Every interaction of the panel has its row in the shipped table.
    const char* const tids[] = {"tqd_637", "tqd_638", "tqd_639", "tqd_641", "tqd_642", "tqd_643"};
    for (std::size_t i = 0; i < QiangQinQinMiUI::kInteractions; ++i) {
        // The localized button text doubles as the key into the interaction table, so changing a
        // text without changing the table's row breaks the lookup.
        EXPECT_EQ(panel()->getInteractionName(i), text(tids[i]));
        EXPECT_NE(intimacy::interactionRow(panel()->getInteractionName(i)), nullptr) << tids[i];
    }

    // A tap only opens the confirmation; the request goes out from its OK button further down.
    engine::SceneDriver::tapNode(panel()->getInteractionButton(0));
    frames(1);
    QiangQinQinMiTiShiUI* confirm = hub()->getQinMiTiShi();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(textOf(confirm->getLines()[0]),
              text("tqd_633") + text("tqd_637") + text("tqd_634") + "0 " + text("tqd_632"));
    EXPECT_EQ(textOf(confirm->getLines()[2]), text("tqd_636") + "10");
    EXPECT_EQ(textOf(confirm->getLines()[3]), "Lin Feng" + text("tqd_640") + "50");
    engine::SceneDriver::tapNode(confirm->getOkButton());
    ASSERT_TRUE(runUntil([this] { return gameRequests("QIANGQIN.QINMI_HUDONG") == 1 && !masked(); }));
    EXPECT_EQ(hub()->getQinMiTiShi(), nullptr);
    // Husband, wife, cost, luck, heart stones, experience, coins: level 3 gives 2 x 3 + 4 stones.
    EXPECT_EQ(lastParams("QIANGQIN.QINMI_HUDONG"), "[20001,20077,0,20,10,50,0]");
    // The reply is written into the same couple record fetched at the start: stones at index 4 go
    // from 12 to 22 (+10), luck at index 2 from 950 to 970 (+20).
    EXPECT_EQ(couple->getInt(4), 22);
    EXPECT_EQ(couple->getInt(2), 970);
    EXPECT_EQ(textOf(panel()->getStonesLabel()), "22");
    EXPECT_EQ(textOf(panel()->getLuckLabel()), "970/1600");
    EXPECT_EQ(textOf(panel()->getCountLabel()), "1/3");
    // The global user carries its own luck value, which has to follow the couple record.
    EXPECT_EQ(GlobalData::user->getPartnerLuck(), 970);
}

TEST_F(QiangQinQinMiUITest, ForgingSendsTheCurrentRowsCostsAndTheLevelTableListsEveryLevel) {
    openBuilt();
    const int coins = GlobalData::user->getValue(1);
    // Changes the client's record only. The popup's checks then pass while the server still
    // refuses, which is how the refusal path is reached.
    panel()->getCouple()->setInt(4, 20);  // exactly the ring's heart stones
    engine::SceneDriver::tapNode(panel()->getForgeButton());
    frames(1);
    QiangQinDaZaoUI* forging = hub()->getDaZao();
    ASSERT_NE(forging, nullptr);
    // Shortage means strictly less than the cost: 20 stones against a cost of 20 is enough.
    EXPECT_FALSE(forging->isLevelShort());
    EXPECT_FALSE(forging->isStonesShort());
    EXPECT_FALSE(forging->isCoinsShort());
    engine::SceneDriver::tapNode(forging->getForgeButton());
    frames(1);
    EXPECT_EQ(hub()->getDaZao(), nullptr);
    // The stand-in counts its own stones (12): the forging is refused, nothing changes.
    ASSERT_TRUE(runUntil([this] { return gameRequests("QIANGQIN.DAZAO_HUNJIE") == 1 && !masked(); }));
    // Stones, coins and the current ring level, all taken from the row of the ring being worn
    // rather than the one being forged.
    EXPECT_EQ(lastParams("QIANGQIN.DAZAO_HUNJIE"), "[20,20000,2]");
    EXPECT_TRUE(floated(text("tqd_645")));
    EXPECT_EQ(textOf(panel()->getRingNameLabel()), "Silver Ring (stage 1)");
    EXPECT_EQ(GlobalData::user->getValue(1), coins);

    // A reply with the couple: the new ring.
    panel()->updateHunJie(json("[[20001, 20077, 970, 0, 2, 3, 1, \"Lin Feng\", 0, 10004, 1, \"Liu Mei\", 0, 10002]]"));
    EXPECT_EQ(textOf(panel()->getRingNameLabel()), "Gold Ring (stage 2)");
    EXPECT_EQ(textOf(panel()->getStonesLabel()), "2");
    EXPECT_EQ(GlobalData::user->getRingLevel(), 3);
    // A ring level without a row: no ring line, no forging.
    panel()->updateHunJie(json("[[20001, 20077, 970, 0, 2, 9]]"));
    EXPECT_EQ(textOf(panel()->getRingNameLabel()), "");
    EXPECT_FALSE(panel()->getForgeButton()->isVisible());
    EXPECT_EQ(panel()->getRingImage(), nullptr);

    engine::SceneDriver::tapNode(panel()->getLevelButton());
    frames(1);
    QiangQinXiaLvDengJiListUI* table = hub()->getLevelTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->getRows()->count(), 5u);
    auto* first = dynamic_cast<QiangQinXiaLvDengJiListItemUI*>(table->getRows()->objectAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textOf(first->getLabel(1)), "Newlyweds");
    // The conversion drops the fraction instead of rounding: 150 / 100 is shown as 1, not 1.5 or
    // 2.
    EXPECT_EQ(textOf(first->getLabel(3)), "1%");  // 150 hundredths of a percent
    engine::SceneDriver::tapNode(table->getOkButton());
    frames(1);
    EXPECT_EQ(hub()->getLevelTable(), nullptr);
}

TEST_F(QiangQinQinMiUITest, InteractionRepliesByCodeAndMalformedOnesChangeNothing) {
    openBuilt();
    struct Case {
        const char* reply;
        const char* floatedTid;
    };
    // Two codes with a text of their own, one without, a reply with no code at all, and a success
    // cut short at three of its seven fields. All run on one panel, so a change leaking from one
    // case also fails the cases after it.
    const Case cases[] = {
        {"[18]", "tqd_147"},
        {"[50001]", "tqd_646"},
        {"[7]", nullptr},
        {"[]", nullptr},
        {"[0, [2, 0, 880, 0], 99]", nullptr},  // a success without its luck and the rest
    };
    testing_support::LogCapture quiet;
    for (const Case& c : cases) {
        panel()->updateHuDong(json(c.reply));
        // A null text id leaves floating messages unchecked; only the unchanged stones and luck
        // are tested for those replies.
        if (c.floatedTid) {
            EXPECT_TRUE(floated(text(c.floatedTid))) << c.reply;
        }
        EXPECT_EQ(textOf(panel()->getStonesLabel()), "12") << c.reply;
        EXPECT_EQ(panel()->getCouple()->getInt(2), 950) << c.reply;
    }
    // Luck passing two levels at once: the level is found again and the next row follows it.
    panel()->updateHuDong(json("[0, [2, 0, 880, 0], 30, 2600, [0, 0], [1, 0, 52000, 0], 2]"));
    ASSERT_NE(panel()->getCurrentLevel(), nullptr);
    EXPECT_EQ(panel()->getCurrentLevel()->getLevel(), 5);
    EXPECT_EQ(panel()->getNextLevel()->getLevel(), 5);
    EXPECT_EQ(textOf(panel()->getLevelNameLabel()), "Soulmate");
    EXPECT_EQ(textOf(panel()->getCountLabel()), "2/3");
    EXPECT_EQ(textOf(panel()->getStonesLabel()), "30");
}

TEST_F(QiangQinQinMiUITest, LuckEqualToTheNextLevelKeepsTheLabels) {
    openBuilt();
    // The labels move on only when luck exceeds the threshold: 1600 of 1600 still reads as level
    // 3, and 1601 switches to the next name and its 2500.
    panel()->updateHuDong(json("[0, [2, 0, 880, 0], 12, 1600, [0, 0], [1, 0, 52000, 0], 1]"));
    EXPECT_EQ(textOf(panel()->getLevelNameLabel()), "Confidant");
    EXPECT_EQ(textOf(panel()->getLuckLabel()), "1600/1600");
    panel()->updateHuDong(json("[0, [2, 0, 880, 0], 12, 1601, [0, 0], [1, 0, 52000, 0], 2]"));
    EXPECT_EQ(textOf(panel()->getLevelNameLabel()), "Sweetheart");
    EXPECT_EQ(textOf(panel()->getLuckLabel()), "1601/2500");
}

TEST_F(QiangQinQinMiUITest, OpenDivorceWaitsForTheCoupleThenADivorceEndsOnTheCouplesTab) {
    // Uses the plain opening, not openBuilt, so that the moment before the couple arrives can
    // still be observed.
    open(true);
    ASSERT_TRUE(runUntil([] { return panel() != nullptr; }));
    // The reply may already be in by this frame, so the check that no letter is open applies only
    // while the panel is unbuilt.
    if (!panel()->isBuilt()) {
        EXPECT_EQ(hub()->getXiuShu(), nullptr);
    }
    ASSERT_TRUE(runUntil([] { return hub()->getXiuShu() && !masked(); }));
    EXPECT_TRUE(panel()->isBuilt());
    // The wish to open the divorce letter is used up once the letter is shown, so it can't open a
    // second time by itself.
    EXPECT_FALSE(hub()->isOpenDivorce());
    QiangQinXiuShuUI* letter = hub()->getXiuShu();
    ASSERT_TRUE(runUntil([this] { return gameRequests("QIANGQIN.GET_XIUSHU") == 1 && !masked(); }));
    EXPECT_EQ(letter->getRole(), courtship::ROLE_BUY);
    engine::SceneDriver::tapNode(letter->getActionButton());
    // Buying turns the popup from its buy role to its use role. It is fetched through the hub
    // again, so the test doesn't depend on the earlier pointer surviving the purchase.
    ASSERT_TRUE(runUntil([] { return hub()->getXiuShu()->getRole() == courtship::ROLE_USE && !masked(); }));
    // Empties the local count while the server still holds the bought letter; using it would then
    // take the count to -1 without a floor.
    GlobalData::user->setValue(courtship::kDivorceLetter, 0);
    engine::SceneDriver::tapNode(hub()->getXiuShu()->getActionButton());
    ASSERT_TRUE(runUntil([this] { return gameRequests("QIANGQIN.SHIYONG_XIUSHU") == 1 && !masked(); }));
    EXPECT_EQ(GlobalData::user->getPartnerId(), 0);
    EXPECT_EQ(GlobalData::user->getValue(courtship::kDivorceLetter), 0);  // never below 0
    EXPECT_EQ(hub()->getQinMi(), nullptr);
    EXPECT_EQ(hub()->getXiuShu(), nullptr);
    EXPECT_FALSE(hub()->getDivorceButton()->isVisible());
    EXPECT_TRUE(hub()->getTabs()->getTab(1)->getselected());
    // The stand-in ended it too: the intimacy tab is refused now.
    hub()->getTabs()->tap(2);
    ASSERT_TRUE(runUntil([] { return floated(text(QiangQinTagBtn::NO_PARTNER_TID)); }));
}

TEST_F(QiangQinQinMiUITest, TheSheetGoesWithThePanelAndAHubGoneMeanwhileIsSkipped) {
    openBuilt();
    EXPECT_TRUE(frameLoaded("ring_2.png"));
    engine::Sprite* kept = engine::Sprite::createWithSpriteFrameName("ring_2.png");
    ASSERT_NE(kept, nullptr);
    // Keeps the sprite past the end of the frame, when the engine would drop an object without a
    // parent. It stands for a node that still draws from the sheet while the panel unloads it.
    kept->retain();
    hub()->showZhaoQinTab();
    frames(1);
    // Users of the sheet are counted across panels; at 0 its frames leave the cache, while frames
    // of other sheets stay and the kept sprite holds on to its texture.
    EXPECT_EQ(QiangQinQinMiUI::sheetUsers(), 0);
    EXPECT_FALSE(frameLoaded("ring_2.png"));
    EXPECT_TRUE(frameLoaded("yuanbao_icon.png"));
    EXPECT_NE(kept->getTexture(), nullptr);
    kept->release();

    // An interaction in flight when the screen closes: its reply finds no one.
    hub()->showQinMiTab();
    ASSERT_TRUE(runUntil([] { return panel() && panel()->isBuilt() && !masked(); }));
    panel()->interact(3);
    frames(1);
    ASSERT_NE(hub()->getQinMiTiShi(), nullptr);
    engine::SceneDriver::tapNode(hub()->getQinMiTiShi()->getOkButton());
    // Hidden straight after the tap, with no frame in between, so the reply has to arrive after
    // the hub is gone.
    MainUI::current()->hidePanel(MainUI::QIANGQIN);
    ASSERT_TRUE(runUntil([this] { return gameRequests("QIANGQIN.QINMI_HUDONG") == 1; }));
    // The wait above ends when the request is recorded; these frames give its reply time to be
    // delivered.
    frames(3);
    EXPECT_EQ(hub(), nullptr);
}

TEST_F(QiangQinQinMiUITest, RowsTheTablesLackShowNothingAndPostNothing) {
    openBuilt();
    events->watch(QiangQinQinMiUI::QINMI);
    testing_support::LogCapture log;
    // An interaction whose row is gone posts nothing.
    SysDataConfig::sysqinmihudong()->remove(panel()->getInteractionName(2));
    panel()->interact(2);
    EXPECT_EQ(events->counts[QiangQinQinMiUI::QINMI], 0);
    // The control case: an interaction whose row is still there does post, so the 0 above isn't
    // due to a watch that hears nothing.
    panel()->interact(1);
    EXPECT_EQ(events->counts[QiangQinQinMiUI::QINMI], 1);

    // Luck below the first level: no level, and the bar runs to level 1.
    QiangQinQinMiUI* other = QiangQinQinMiUI::create();
    // This panel never gets a parent, so the test holds the reference itself and feeds the couple
    // reply directly; the matching release comes at the end.
    other->retain();
    other->onData(json("[[20001, 20077, 50, 0, 3, 0, 0, \"Lin Feng\", 0, 10004, 1, \"Liu Mei\", 0, 10002]]"));
    EXPECT_TRUE(other->isBuilt());
    EXPECT_EQ(other->getCurrentLevel(), nullptr);
    EXPECT_EQ(textOf(other->getLevelNameLabel()), text("qq_no_level"));
    EXPECT_EQ(textOf(other->getBonusLabel()), "+0%");
    // Luck 50 is under the first threshold of 100, so level 1 itself serves as the next level.
    EXPECT_EQ(textOf(other->getLuckLabel()), "50/100");
    // Ring level 0 has no row: no ring line, no forging.
    EXPECT_EQ(textOf(other->getRingNameLabel()), "");
    EXPECT_FALSE(other->getForgeButton()->isVisible());
    // A couple reply without the couple builds nothing.
    QiangQinQinMiUI* empty = QiangQinQinMiUI::create();
    empty->retain();
    empty->onData(json("[]"));
    EXPECT_FALSE(empty->isBuilt());
    empty->release();
    other->release();
    EXPECT_FALSE(log.lines().empty());
}

}  // namespace
