/*
 * Checks the reward page shown after a boss fight: what its big card and description show for a
 * kind and id, the gains, the pictures of the button sets, and what its buttons and back bar do.
 * Most tests build pages through the fixture's page() helper, which fixes the gains and the
 * message, and read the result through getters. The button test puts pages on the scene and taps
 * them, with Actions counting the callbacks and a static remover hook recording which page asked
 * to be removed. That hook outlives a page, so TearDown clears it.
 */
#include "cards/BossCardRewardUI.h"

#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/DescUI.h"
#include "cards/ImgCardUI.h"
#include "data/SysShopItemInfo.h"
#include "data/UserBookpartInfo.h"
#include "ui/BackBarUI.h"
#include "ui/ResLabel.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

using cards_test::cardPacket;
using testing_support::ints;

/// Counts the actions and keeps their last argument.
class Actions : public engine::Object {
public:
    // The argument is kept as a bare pointer without a reference, good for comparing but not for
    // use after the test.
    void onLeft(engine::Object* argument) {
        ++left;
        handed = argument;
    }
    void onRight(engine::Object* argument) {
        ++right;
        handed = argument;
    }
    int left = 0;
    int right = 0;
    engine::Object* handed = nullptr;
};

// The remover is a plain function with no object to carry state, so the page it was called for is
// kept in a global, which SetUp clears. It just records: the page stays on the scene and can be
// tapped again.
BossCardRewardUI* g_removed = nullptr;
void recordRemoval(BossCardRewardUI* page) { g_removed = page; }

class BossCardRewardUITest : public cards_test::CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        actions = new Actions();
        g_removed = nullptr;
    }
    void TearDown() override {
        // Cleared before the base class takes the scene down, so that no later test meets this
        // test's remover.
        BossCardRewardUI::setRemover(nullptr);
        engine::safeRelease(actions);
        CardsTest::TearDown();
    }
    // The gains are fixed at 120 coins and 45 experience, which the label checks rely on. Without
    // an Actions object both callbacks are null; with one, the left and right actions share the
    // same argument.
    static BossCardRewardUI* page(int kind, int id, int buttonSet = 0, engine::Object* fragment = nullptr,
                                  Actions* with = nullptr, engine::Object* argument = nullptr) {
        return BossCardRewardUI::create(
            kind, id, 120, 45, "Well fought.", with, with ? engine::callfuncO(&Actions::onLeft) : nullptr, argument,
            false, buttonSet, with, with ? engine::callfuncO(&Actions::onRight) : nullptr, argument, fragment);
    }
    Actions* actions = nullptr;
};

TEST_F(BossCardRewardUITest, KindAndIdChooseWhatTheBigCardShows) {
    // The last two numbers mark the card as placed in attack or in defence: 1001 is in attack,
    // 1003 in defence and 2001, further down, in neither. The formation cases need one of each.
    engine::Array* attacker = cardPacket(1001, 5, 10004, {520, 580, 410, 450}, 22, 0, 1, 0);
    engine::Array* defender = cardPacket(1003, 5, 10003, {400, 460, 320, 360}, 15, 0, 0, 1);
    UserCardInfo* inFormation1 = own(attacker);
    UserCardInfo* onlyInFormation2 = own(defender);
    UserCardInfo* idle = own(cardPacket(2001, 6, 11001));
    formations({slotArray(1, 1, 1001, 10004, {520, 580, 410, 450}, nullptr, attacker),
                slotArray(1, 2, 1003, 10003, {400, 460, 320, 360}, nullptr, defender)},
               1, 1);
    // For a card in a formation the page shows this formation unit, not the owned card, so the
    // table compares with the units. The idle weapon has no unit and is shown as the card itself.
    UserFormationUnit* slot1 = user->getUserFormationData()->getUserFormationByPos(1, 1);
    UserFormationUnit* slot2 = user->getUserFormationData()->getUserFormationByPos(2, 1);
    UserBookpartInfo* fragment = UserBookpartInfo::create();
    fragment->loadFromPacket(ints({14002, 1, 1}));

    const std::string heroDesc = SysDataConfig::getSysCardInfo(10004)->getDesc();
    struct Case {
        const char* what;
        int kind, id;
        engine::Object* fragment;
        engine::Object* shown;  // what the big card shows; null: its empty frame
        bool bigCard;
        std::string description;
        bool descPanel;
    };
    // Kinds 0 and 2 read the id as a card row, kind 1 as an owned card and kind 3 as a fragment.
    // An id that leads nowhere (424242, -5, or 777 not owned) still gives a big card with its
    // empty frame and an empty description. Id 0 with kind 0 gives neither card nor description
    // panel. With kind 3 and id -1 the fragment passed in is ignored.
    const Case cases[] = {
        {"row by card id", 0, 10004, nullptr, SysDataConfig::getSysCardInfo(10004), true, heroDesc, true},
        {"row by card id, kind 2", 2, 11001, nullptr, SysDataConfig::getSysCardInfo(11001), true,
         SysDataConfig::getSysCardInfo(11001)->getDesc(), true},
        {"unknown card id", 0, 424242, nullptr, nullptr, true, "", true},
        {"negative id", 0, -5, nullptr, nullptr, true, "", true},
        {"id 0", 0, 0, nullptr, nullptr, false, "", false},
        {"owned hero in formation 1", 1, 1001, nullptr, slot1, true, heroDesc, true},
        {"owned hero only in formation 2", 1, 1003, nullptr, slot2, true,
         SysDataConfig::getSysCardInfo(10003)->getDesc(), true},
        {"owned idle weapon", 1, 2001, nullptr, idle, true, SysDataConfig::getSysCardInfo(11001)->getDesc(), true},
        {"owned card not held", 1, 777, nullptr, nullptr, true, "", true},
        {"fragment", 3, 14002, fragment, fragment, true, SysDataConfig::getSysCardInfo(14002)->getDesc(), true},
        {"fragment, id -1", 3, -1, fragment, nullptr, true, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BossCardRewardUI* reward = page(c.kind, c.id, 0, c.fragment);
        // Compares pointers: the page must show that very object, not an equal one.
        EXPECT_EQ(reward->getShown(), c.shown);
        ASSERT_EQ(reward->getBigCard() != nullptr, c.bigCard);
        if (c.bigCard) {
            EXPECT_EQ(reward->getBigCard()->getCard(), c.shown);
            // The empty frame is there exactly when nothing is shown.
            EXPECT_EQ(reward->getBigCard()->getEmptyFrame() != nullptr, c.shown == nullptr);
            EXPECT_FLOAT_EQ(reward->getBigCard()->getxas3(), 110);
            EXPECT_FLOAT_EQ(reward->getBigCard()->getyas3(), 95);
        }
        EXPECT_EQ(reward->getDescPanel() != nullptr, c.descPanel);
        EXPECT_EQ(reward->getDescription(), c.description);
        if (c.descPanel) {
            EXPECT_EQ(reward->getDescPanel()->getLabel()->getString(), c.description);
            EXPECT_EQ(reward->getMessageLabel()->getString(), "Well fought.");
        }
        EXPECT_EQ(reward->getPillPicture(), nullptr);
    }
    // The unit is also available as the hero slot, not just as the shown object.
    EXPECT_EQ(page(1, 1001)->getHeroSlot(), slot1);
    EXPECT_NE(inFormation1, nullptr);
    EXPECT_NE(onlyInFormation2, nullptr);
}

TEST_F(BossCardRewardUITest, PillsShowTheShopItemsPictureAndDescription) {
    // Pairs a kind with the resource type whose shop item it shows: kind 4 with 11, kind 5 with
    // 12. The kind alone decides, so the id is 0, which for kind 0 would give an empty page.
    for (const auto& [kind, resource] : std::vector<std::pair<int, int>>{{4, 11}, {5, 12}}) {
        SCOPED_TRACE(kind);
        BossCardRewardUI* reward = page(kind, 0);
        const SysShopItemInfo* item = SysDataConfig::getShopItemByResType(resource);
        ASSERT_NE(item, nullptr);
        // A pill's picture takes the place of the big card; the cases of the test above have it
        // the other way round, with no picture.
        EXPECT_EQ(reward->getBigCard(), nullptr);
        ASSERT_NE(reward->getPillPicture(), nullptr);
        EXPECT_EQ(reward->getPillPicture()->getContentSize(), (engine::Size{370, 370}));
        EXPECT_FLOAT_EQ(reward->getPillPicture()->getxas3(), 135);
        EXPECT_FLOAT_EQ(reward->getPillPicture()->getyas3(), 145);
        EXPECT_EQ(reward->getDescription(), item->getDesc());
        EXPECT_EQ(reward->getDescPanel()->getLabel()->getString(), item->getDesc());
    }
}

TEST_F(BossCardRewardUITest, GainsAndButtonSets) {
    BossCardRewardUI* reward = page(0, 10001);
    EXPECT_EQ(reward->getExpLabel()->getType(), 31);
    // The labels put a plus sign before the gains that page() passes: 45 experience and 120 coins.
    EXPECT_EQ(reward->getExpLabel()->getAmountLabel()->getString(), "+45");
    EXPECT_EQ(reward->getCoinsLabel()->getType(), 1);
    EXPECT_EQ(reward->getCoinsLabel()->getAmountLabel()->getString(), "+120");
    struct Case {
        int set;
        std::string left, right;
    };
    // Sets 0 and 2 differ just in the right button, set 1 in both. Set 7 is not a known set and
    // must give the same pictures as set 0.
    const Case cases[] = {
        {0, "btn_compareform_0", "btn_xiayiguan_0"},
        {1, "btn_zhanbao_0", "btn_zaicijingong_0"},
        {2, "btn_compareform_0", "btn_close_0"},
        {7, "btn_compareform_0", "btn_xiayiguan_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        BossCardRewardUI* withSet = page(0, 10001, c.set);
        EXPECT_TRUE(buttonShows(withSet->getLeftButton(), c.left));
        EXPECT_TRUE(buttonShows(withSet->getRightButton(), c.right));
        // The set changes the pictures, not the places, so the same numbers hold for each case.
        EXPECT_FLOAT_EQ(withSet->getLeftButton()->getxas3(), 128);
        EXPECT_FLOAT_EQ(withSet->getRightButton()->getyas3(), 760);
    }
}

TEST_F(BossCardRewardUITest, ButtonsRunTheirActionsOrRemoveThePage) {
    BossCardRewardUI::setRemover(&recordRemoval);
    engine::Array* argument = ints({3});
    BossCardRewardUI* reward = page(0, 10001, 0, nullptr, actions, argument);
    scene->addChild(reward);
    engine::SceneDriver::tapNode(reward->getLeftButton());
    engine::SceneDriver::tapNode(reward->getRightButton());
    EXPECT_EQ(actions->left, 1);
    EXPECT_EQ(actions->right, 1);
    // The same array object must arrive, not a copy.
    EXPECT_EQ(actions->handed, argument);
    EXPECT_EQ(g_removed, nullptr) << "an action does not remove the page by itself";

    // The back bar removes the page, or with closeWithFunc runs the right action instead.
    engine::SceneDriver::tapNode(reward->getBackBar()->getBackButton());
    EXPECT_EQ(g_removed, reward);
    // Cleared after each recorded removal, so that the next check proves its own tap and not an
    // earlier one.
    g_removed = nullptr;
    reward->setCloseWithFunc(true);
    engine::SceneDriver::tapNode(reward->getBackBar()->getBackButton());
    // The right action now has two calls, one from its own button and one from the back bar, and
    // no removal is recorded.
    EXPECT_EQ(actions->right, 2);
    EXPECT_EQ(g_removed, nullptr);
    // Taken off by hand, since the recording remover left it on the scene, where it could catch
    // the taps meant for the next page.
    reward->removeFromParent();

    // Without actions every way out removes the page; closeWithFunc needs a right action.
    BossCardRewardUI* plain = page(0, 10001);
    // Set although there is no right action, to show that the back bar then falls back to removing
    // the page.
    plain->setCloseWithFunc(true);
    scene->addChild(plain);
    engine::SceneDriver::tapNode(plain->getLeftButton());
    EXPECT_EQ(g_removed, plain);
    g_removed = nullptr;
    engine::SceneDriver::tapNode(plain->getBackBar()->getBackButton());
    EXPECT_EQ(g_removed, plain);

    // Without a remover the page takes itself off its parent.
    BossCardRewardUI::setRemover(nullptr);
    // The one tap here that really removes a page, so the check is on its parent and not on
    // g_removed.
    engine::SceneDriver::tapNode(plain->getRightButton());
    EXPECT_EQ(plain->getParent(), nullptr);
}

TEST_F(BossCardRewardUITest, FragmentIsKeptUntilReplaced) {
    // An empty fragment is enough: the test compares pointers and reads none of its values.
    UserBookpartInfo* first = UserBookpartInfo::create();
    BossCardRewardUI* reward = page(3, 14002, 2, first);
    EXPECT_EQ(reward->getsuipianinfo(), first);
    UserBookpartInfo* second = UserBookpartInfo::create();
    // Setting a second fragment must replace the first, and null must leave the page without one.
    reward->setsuipianinfo(second);
    EXPECT_EQ(reward->getsuipianinfo(), second);
    reward->setsuipianinfo(nullptr);
    EXPECT_EQ(reward->getsuipianinfo(), nullptr);
}

}  // namespace
