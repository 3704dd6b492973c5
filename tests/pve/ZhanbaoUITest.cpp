/*
 * Drives the battle report panel inside a running game and checks its two columns, the player's
 * own on the left and the opponent's on the right. SetUp starts the root, enters the game and
 * waits until the screen mask is gone, so a test can ask MainUI for the panel straight away.
 * Another player's report depends on a server reply, so openPvp waits for a new request and a
 * lowered mask. An enemy report is built from units passed in and needs just a frame. MainUI keeps
 * one panel between calls, so a second report has to replace the columns of the first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../shell/ShellFixture.h"
#include "cards/IconCardUI.h"
#include "core/ArrayFactory.h"
#include "data/BattleUnitInfo.h"
#include "data/SysCardInfo.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserZhuJiaoData.h"
#include "managers/SysDataConfig.h"
#include "pve/ZhanbaoListUI.h"
#include "pve/ZhanbaoPVEListUI.h"
#include "pve/ZhanbaoUI.h"
#include "shell/MainUI.h"
#include "ui/BattleNumberBar.h"
#include "ui/FloatingDialog.h"
#include "ui/HeroIconMaker.h"
#include "ui/List.h"
#include "ui/WQLabel.h"

namespace {

using engine::SceneDriver;

/// The sample player in the game against the stand-in servers, with the card icons installed.
class ZhanbaoUITest : public shell_testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The maker is static state that would outlive the test, so TearDown sets it back to null.
        // It is in place before the root starts, so icons built while the game comes up go through
        // it too.
        HeroIconMaker::setMaker([](UserCardData* cards, UserFormationUnit* unit, int kind, bool detail, int number,
                                   int style, int touch, float scale) -> WQLayer* {
            return IconCardUI::create(cards, unit, kind, detail, number, style, touch, scale);
        });
        startRoot();
        // A fatal failure here ends SetUp; gtest then skips the test body but still runs TearDown.
        ASSERT_TRUE(enterGame("wanderer", "jianghu"));
        ASSERT_TRUE(runUntil(inGame));
        ASSERT_TRUE(runUntil([] { return !masked(); }));
    }
    void TearDown() override {
        HeroIconMaker::setMaker(nullptr);
        ShellTest::TearDown();
    }
    // Null when there is no such panel and also when the panel there is of another type.
    static ZhanbaoUI* report() { return dynamic_cast<ZhanbaoUI*>(MainUI::current()->getPanel(MainUI::ZHANBAO)); }
    /// Opens the report of another player and waits for the reply.
    ZhanbaoUI* openPvp(int playerId) {
        // The count is taken before the call because a test may open several reports, and an older
        // request must not end the wait. The mask is checked as well, since a sent request does
        // not yet mean a handled reply.
        const int before = gameRequests("FO.GETPVPUSERFORMATIONINFO");
        MainUI::current()->showZhanbaoUI(playerId, 0, nullptr, nullptr);
        EXPECT_TRUE(runUntil([&] { return gameRequests("FO.GETPVPUSERFORMATIONINFO") > before && !masked(); }));
        frames(2);
        return report();
    }
    static engine::Array* enemies() {
        engine::Array* units = engine::Array::create();
        // The two units get different ranges, 30-40 and 50-60, so a shown value tells which unit
        // it came from.
        for (auto [card, lower, upper] : {std::tuple{10001, 30, 40}, std::tuple{10002, 50, 60}}) {
            BattleUnitInfo* unit = BattleUnitInfo::create();
            unit->loadFromServer(engine::Array::createWith(
                {engine::Integer::create(card), engine::Integer::create(1), engine::Integer::create(100),
                 engine::Array::create(), engine::Integer::create(lower), engine::Integer::create(upper)}));
            units->add(unit);
        }
        return units;
    }
    /// The columns on the report (players' and enemies').
    static std::size_t columns(ZhanbaoUI* panel) {
        // Searches the node tree instead of asking the panel for its columns, so an old column
        // that is still attached is counted too.
        return SceneDriver::findAll(panel,
                                    [](engine::Node* n) {
                                        return engine::as<ZhanbaoListUI>(n) != nullptr ||
                                               engine::as<ZhanbaoPVEListUI>(n) != nullptr;
                                    })
            .size();
    }
};

TEST_F(ZhanbaoUITest, AnotherPlayersDefenceIsComparedWithTheOwnAttack) {
    ZhanbaoUI* panel = openPvp(30002);
    ASSERT_NE(panel, nullptr);
    auto* right = dynamic_cast<ZhanbaoListUI*>(panel->getRightColumn());
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->getNameLabel()->getString(), "Old Zhou");
    EXPECT_EQ(right->getLevelLabel()->getString(), "18");
    ASSERT_EQ(right->getList()->getItems()->count(), 2u) << "one icon per hero, none for the empty slot";
    // Defence sums 220 + 260 and 250 + 290 with the player's own partner bonus, then the
    // hero's defence addition of 18.
    const UserData::PartnerBonus bonus = GlobalData::user->getXiaLvBonus();
    // The addition is in ten-thousandths: 500 would give x = 0.05 and add 24 to the sum of 480.
    // The product is cut to an int before the flat bonuses are added, so the cast must cover that
    // term alone.
    const float x = static_cast<float>(bonus.addition) / 10000.0f;
    EXPECT_EQ(right->getLowerValue(), 480 + static_cast<int>(480 * x) + bonus.defence + 18);
    EXPECT_EQ(right->getUpperValue(), 540 + static_cast<int>(540 * x) + bonus.defence + 18);
    // The bar's kind follows what the column shows: 2 for the defence on the right, 1 for the
    // attack on the left.
    EXPECT_EQ(right->getNumberBar()->getKind(), 2);

    auto* left = dynamic_cast<ZhanbaoListUI*>(panel->getLeftColumn());
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getNameLabel()->getString(), GlobalData::user->getUserBaseData()->getName());
    EXPECT_EQ(left->getNumberBar()->getKind(), 1);
    engine::Array* own = GlobalData::user->getUserFormationData()->getUserFormationData(1);
    engine::Array* values = GlobalData::user->getUserFormationData()->getUserFormationDataFightValue(own);
    // The expected value is computed from the live user data, so it does not depend on fixed
    // numbers for the sample formation.
    EXPECT_EQ(left->getLowerValue(),
              ArrayFactory::getInt(values, 0) + GlobalData::user->getUserZhuJiaoData()->getAttackBonus());

    const std::filesystem::path shots = std::filesystem::path(ENGINE_DEFAULT_ASSET_ROOT).parent_path() / "screens";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(SceneDriver::saveScreenshot((shots / "battle-report-pvp.png").string()));

    // OK leaves the report for the home screen, which closes it.
    const engine::WeakRef<ZhanbaoUI> shown(panel);
    SceneDriver::tapNode(panel->getOkButton());
    frames(2);
    // Destroyed, hidden or off the running scene all count as closed. The null test comes first,
    // so the other two do not touch a freed panel.
    EXPECT_TRUE(!shown.get() || !shown.get()->isVisible() || !shown.get()->isRunning());
}

TEST_F(ZhanbaoUITest, ARefusedReplyLeavesTheRightColumnOutWithoutAMessage) {
    // openPvp waits for the request and the mask, not for success, so it returns after a refusal
    // too.
    ZhanbaoUI* panel = openPvp(99999);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->getLeftColumn(), nullptr);
    EXPECT_EQ(panel->getRightColumn(), nullptr);
    EXPECT_EQ(columns(panel), 1u);
    EXPECT_EQ(SceneDriver::findByType<FloatingDialog>(Global::render), nullptr);
}

TEST_F(ZhanbaoUITest, ThePveReportShowsTheFirstEnemyOnly) {
    // The card table must be loaded before the report is built, since the expected name is looked
    // up by card id 10001.
    SysDataConfig::loadSysCardInfos();
    MainUI::current()->showZhanbaoUI(0, 1, enemies(), nullptr);
    frames(1);
    ZhanbaoUI* panel = report();
    ASSERT_NE(panel, nullptr);
    auto* right = dynamic_cast<ZhanbaoPVEListUI*>(panel->getRightColumn());
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->getLevelLabel()->getString(), "?");
    const SysCardInfo* first = SysDataConfig::getSysCardInfo(10001);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(right->getNameLabel()->getString(), first->getName());
    // These are the first unit's values; a sum over both units would read 80 and 100.
    EXPECT_EQ(right->getNumberBar()->getValue1(), "30");
    EXPECT_EQ(right->getNumberBar()->getValue2(), "40");
    // Both units still get an icon, although the name and the range come from the first.
    EXPECT_EQ(right->getList()->getItems()->count(), 2u);
}

TEST_F(ZhanbaoUITest, AReusedReportShowsExactlyTwoColumns) {
    MainUI::current()->showZhanbaoUI(0, 1, enemies(), nullptr);
    frames(1);
    ZhanbaoUI* panel = report();
    ASSERT_NE(panel, nullptr);
    MainUI::current()->showZhanbaoUI(0, 1, enemies(), nullptr);
    frames(1);
    // The same pointer shows that the second call refilled the panel, and two columns show that
    // the earlier pair was removed.
    EXPECT_EQ(report(), panel);
    EXPECT_EQ(columns(panel), 2u);
    EXPECT_EQ(openPvp(30001), panel);
    EXPECT_EQ(columns(panel), 2u);
    // Going from enemies to a player on the same panel must also change the type of the right
    // column.
    EXPECT_NE(dynamic_cast<ZhanbaoListUI*>(panel->getRightColumn()), nullptr);
}

}  // namespace
