/*
 * Checks the large card view through its getters: a test builds an ImgCardUI from a card object or
 * null and reads back its bars, plate, picture, stars and experience bar. The cards come as owned
 * cards loaded from packets, static rows, book fragments and formation slots, so one view is held
 * to the same rules over several source types. Table-driven tests run a row of expectations per
 * card, and some tests show a second card in the same view to catch state left from the first.
 * Only the tap test adds views to the scene, because it needs real touches and the recorded
 * events.
 */
#include "cards/ImgCardUI.h"

#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/StarUI.h"
#include "core/events/CardDetaiEvent.h"
#include "data/SysBookInfo.h"
#include "data/UserBookpartInfo.h"
#include "ui/BattleNumberBar.h"
#include "ui/InfoNameBar.h"
#include "ui/ProgressBar.h"
#include "ui/RareLevelBackground.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

using cards_test::cardPacket;
using testing_support::ints;

class ImgCardUITest : public cards_test::CardsTest {
protected:
    /// What a value bar shows: kind, mode and the label's text ("" without one), or "hidden".
    static std::string barText(const BattleNumberBar* bar) {
        // The qualified call reads the engine node's own visibility, whatever a derived class
        // declares under the same name.
        if (!bar->engine::Node::isVisible()) return "hidden";
        const WQLabel* label = bar->getValueLabel();
        // The kind is part of the text, so two bars with equal labels but different kinds still
        // compare unequal. A bar without a label gives just the kind and the colon instead of a
        // null access.
        return std::to_string(bar->getKind()) + ":" + (label ? label->getString() : "");
    }
    // Part numbers count from 0 here, while the plate shows them from 1: part 2 ends in "3" in the
    // name test below.
    UserBookpartInfo* ownedPart(int book, int part) {
        UserBookpartInfo* info = UserBookpartInfo::create();
        info->loadFromPacket(ints({book, part, 1}));
        return info;
    }
};

// Runs every card through a new view and through a used one, so a bar that is only set and never
// reset fails in the second half.
TEST_F(ImgCardUITest, ValueBarsByKindOfCard) {
    struct Case {
        const char* what;
        engine::Object* card;
        std::string bar1, bar2;
    };
    // The hero's own ranges differ from those of the slots that wrap this packet. A slot that
    // showed 410-450 instead of its own 120-150 would therefore be caught.
    engine::Array* heroPacket = cardPacket(1001, 5, 10004, {520, 580, 410, 450}, 22);
    UserCardInfo* hero = own(heroPacket);
    const Case cases[] = {
        {"slot [0, 0, 120, 150]", unitOf(slotArray(1, 1, 1001, 10004, {0, 0, 120, 150}, nullptr, heroPacket)), "7:??",
         "2:120-150"},
        {"slot [0, 0, 0, 0]", unitOf(slotArray(1, 1, 1001, 10004, {}, nullptr, heroPacket)), "7:??", "8:??"},
        {"manual [0, 300, 0, 0]", own(cardPacket(5001, 9, 14001, {0, 300, 0, 0})), "4:+3%", "hidden"},
        {"manual [250, 300, 0, 480]", own(cardPacket(5002, 9, 14001, {250, 300, 0, 480})), "3:+2%", "6:+4%"},
        {"horse [5, 8, 0, 0]", own(cardPacket(4001, 8, 13003, {5, 8, 0, 0})), "4:+8", "hidden"},
        {"weapon", own(cardPacket(2001, 6, 11001, {120, 136, 98, 110})), "1:120-136", "2:98-110"},
        {"armour row", SysDataConfig::getSysCardInfo(12002), "1:70-78", "2:58-64"},
        {"owned fragment", ownedPart(14004, 2), "4:+30%", "hidden"},  // each bonus in turn: the later one holds
        {"owned fragment of a defence manual", ownedPart(14002, 2), "hidden", "6:+12%"},
        {"fragment row", SysBookPartInfo::create(14004, 2), "hidden", "hidden"},
        {"manual row", SysDataConfig::getSysCardInfo(14003), "4:+20%", "6:+10%"},
    };
    for (const Case& c : cases) {
        // Adds the case's text to failures inside this pass; the line number alone would not tell
        // which card failed.
        SCOPED_TRACE(c.what);
        ImgCardUI* fresh = ImgCardUI::create(c.card, false);
        EXPECT_EQ(barText(fresh->getValueBar1()), c.bar1);
        EXPECT_EQ(barText(fresh->getValueBar2()), c.bar2);
        // The same card in a view that showed a hero with both ranges: nothing of the hero stays.
        ImgCardUI* reused = ImgCardUI::create(hero, false);
        reused->showCardInfo(c.card);
        EXPECT_EQ(barText(reused->getValueBar1()), c.bar1);
        EXPECT_EQ(barText(reused->getValueBar2()), c.bar2);
        // The place is checked even when bar 2 is hidden itself, as for the fragment row. The
        // reused view had bar 2 at the hero's place, so it has to be moved and not only left
        // alone.
        const float bar2Y = c.bar1 == "hidden" ? 70.0f : 115.0f;
        EXPECT_FLOAT_EQ(reused->getValueBar2()->getyas3(), bar2Y) << "bar 2 moves up when bar 1 is hidden";
    }
}

TEST_F(ImgCardUITest, BarsTakeTheBigCardsLook) {
    ImgCardUI* view = ImgCardUI::create(SysDataConfig::getSysCardInfo(11001), false);
    const WQLabel* label = view->getValueBar1()->getValueLabel();
    // Stops the test here when there is no label, since the next lines dereference it.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getColor(), engine::Color3B::fromInt(0xFEF1CE));
    EXPECT_EQ(label->getStrokeColor(), engine::Color3B::fromInt(0x2B1309));
    EXPECT_FLOAT_EQ(label->getStrokeWidth(), 2) << "the value widgets' own stroke width";
    EXPECT_EQ(label->getRenderedFontSize(), 20);
}

TEST_F(ImgCardUITest, PicturePathsByKind) {
    // The path is "icon/", the folder for the type, the given name and ".png".
    EXPECT_EQ(ImgCardUI::picturePath(6, "12001"), "icon/weapon/12001.png");
    // Types 5 to 10 have a folder, and the values tried outside them, 11 and -1, give an empty
    // string. The folder's spelling goes into the path as it stands: the fragment at the end of
    // this test expects "boookpart" too.
    const std::pair<int, std::string> folders[] = {{5, "hero"}, {6, "weapon"},     {7, "armor"}, {8, "horse"},
                                                   {9, "book"}, {10, "boookpart"}, {11, ""},     {-1, ""}};
    for (const auto& [type, folder] : folders) EXPECT_EQ(ImgCardUI::getFileUrl(type), folder) << type;

    ImgCardUI* weapon = ImgCardUI::create(own(cardPacket(2001, 6, 11001)), false);
    EXPECT_EQ(weapon->getPicturePath(), "icon/weapon/weapon_11001.png");
    EXPECT_EQ(weapon->getPicture()->getContentSize(), (engine::Size{340, 280})) << "the file is loaded";
    EXPECT_FLOAT_EQ(weapon->getPicture()->getxas3(), 25);
    EXPECT_FLOAT_EQ(weapon->getPicture()->getyas3(), 115);
    EXPECT_EQ(weapon->getRealSize(), weapon->getPicture()->getContentSize());
    // The number in a fragment's file name is not its book id: book 14002 uses picture 18002.
    EXPECT_EQ(ImgCardUI::create(SysBookPartInfo::create(14002, 0), false)->getPicturePath(),
              "icon/boookpart/book_18002.png");
}

TEST_F(ImgCardUITest, NamesLevelsStarsAndRarity) {
    struct Case {
        const char* what;
        engine::Object* card;
        int kind;
        std::string name, level;
        int rarity;
    };
    engine::Array* heroPacket = cardPacket(1002, 5, 10002, {430, 490, 340, 380}, 18);
    UserCardInfo* hero = own(heroPacket);
    // A fragment's name ends in its part number plus one, so part 2 reads "3"; the owned one has
    // an extra piece before the number. Rows and fragments show level 1, while the owned hero
    // shows the 18 from its packet. The slot takes name and level from the hero packet inside it.
    const Case cases[] = {
        {"fragment row 2", SysBookPartInfo::create(14002, 2), 10, "Iron Bell Canon3", "1", 4},
        {"owned fragment 2", ownedPart(14002, 2), 10, "Iron Bell Canon[tqd_443]3", "1", 4},
        {"hero row", SysDataConfig::getSysCardInfo(10003), 5, "Leng Tieshan", "1", 4},
        {"owned hero", hero, 5, "Su Qinghan", "18", 4},
        {"slot of the hero", unitOf(slotArray(2, 1, 1002, 10002, {430, 490, 340, 380}, nullptr, heroPacket)), 5,
         "Su Qinghan", "18", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImgCardUI* view = ImgCardUI::create(c.card, false);
        EXPECT_EQ(view->getNameBar()->getKind(), c.kind);
        EXPECT_EQ(view->getNameBar()->getPlayerName(), c.name);
        EXPECT_EQ(view->getLevelText()->getString(), c.level);
        // One expected value serves both the stars and the background, which must agree on the
        // rarity.
        EXPECT_EQ(view->getStars()->getstarcount(), c.rarity);
        EXPECT_EQ(view->getRarityBackground()->getRareLevel(), c.rarity);
    }
    // Su Qinghan is of faction 2: the hero's plate shows its badge.
    ImgCardUI* view = ImgCardUI::create(hero, false);
    EXPECT_EQ(view->getNameBar()->getGroup(), 2);
    EXPECT_NE(view->getNameBar()->getGroupBadge(), nullptr);
}

// Reusing a view for a slot with zero ids and no hero packet has to reset every part, because the
// view keeps its widgets and would otherwise go on showing the hero.
TEST_F(ImgCardUITest, ASlotWithoutHeroClearsWhatTheCardBeforeShowed) {
    UserCardInfo* hero = own(cardPacket(1002, 5, 10002, {430, 490, 340, 380}, 18, 40));
    ImgCardUI* view = ImgCardUI::create(hero, false);
    // Proves that the hero was really shown; without this the zero stars below would prove
    // nothing.
    ASSERT_EQ(view->getStars()->getstarcount(), 4);
    view->showCardInfo(unitOf(slotArray(3, 1, 0, 0, {}, nullptr, nullptr)));
    EXPECT_EQ(view->getNameBar()->getPlayerName(), "");
    EXPECT_EQ(view->getLevelText()->getString(), "");
    EXPECT_EQ(view->getPicturePath(), "");
    EXPECT_EQ(view->getPicture()->getContentSize(), (engine::Size{0, 0}));
    EXPECT_EQ(view->getStars()->getstarcount(), 0);
    EXPECT_EQ(barText(view->getValueBar1()), "hidden");
    EXPECT_EQ(barText(view->getValueBar2()), "hidden");
    EXPECT_FLOAT_EQ(view->getExpBar()->getMaxValue(), 0);
}

// The bar's maximum is the experience needed for the next level, looked up by the card's level: 3
// for this hero, with 40 already gained.
TEST_F(ImgCardUITest, ExperienceOfOwnedCardsAndRows) {
    UserCardInfo* hero = own(cardPacket(1002, 5, 10002, {}, 3, 40));
    ImgCardUI* view = ImgCardUI::create(hero, false);
    EXPECT_FLOAT_EQ(view->getExpBar()->getCurrentValue(), 40);
    EXPECT_FLOAT_EQ(view->getExpBar()->getMaxValue(), static_cast<float>(SysDataConfig::getCardNextNeedExp(3)));
    // A static row has no progress of its own, so it counts as level 1 with 0 experience.
    view->setExp(SysDataConfig::getSysCardInfo(10001), 0, false);
    EXPECT_FLOAT_EQ(view->getExpBar()->getCurrentValue(), 0);
    EXPECT_FLOAT_EQ(view->getExpBar()->getMaxValue(), static_cast<float>(SysDataConfig::getCardNextNeedExp(1)));
    view->setExp(engine::Integer::create(3), 0, false);  // anything else: unchanged
    EXPECT_FLOAT_EQ(view->getExpBar()->getMaxValue(), static_cast<float>(SysDataConfig::getCardNextNeedExp(1)));
}

TEST_F(ImgCardUITest, TapsPostTheCardOrTheEmptyFrameOnlyWhenTouchIsOn) {
    // Both events are watched throughout, so a tap that posts the wrong one, or both, fails the
    // comparison of names.
    events->watch({CardDetaiEvent::CARDDETAILIMAGE_CLICKED, ImgCardUI::CLICK_EMPTY});
    // Puts the view at a fixed place, from which the tap points below are worked out.
    const auto place = [&](ImgCardUI* view) {
        view->setxas3(110);
        view->setyas3(95);
        scene->addChild(view);
        return view;
    };
    ImgCardUI* empty = place(ImgCardUI::create(nullptr, true));
    ASSERT_NE(empty->getEmptyFrame(), nullptr);
    EXPECT_EQ(empty->getValueBar1(), nullptr) << "only the frame and the plate";
    EXPECT_EQ(empty->getNameBar()->getPlayerName(), "");
    engine::SceneDriver::tapNode(empty->getEmptyFrame());
    ASSERT_EQ(events->names, std::vector<std::string>{ImgCardUI::CLICK_EMPTY});
    EXPECT_EQ(events->payloads[0]->count(), 0u);
    // Takes the view out of the scene so that it cannot receive the taps meant for the next one.
    empty->removeFromParent();

    events->clear();
    engine::Object* row = SysDataConfig::getSysCardInfo(10001);
    ImgCardUI* card = place(ImgCardUI::create(row, true));
    // The view's place plus the picture's offset of 25 and 115, and 5 more to be inside: the tap
    // lands at 140, 215. The second tap, at 510, 395, must post nothing.
    engine::SceneDriver::tapTopLeft(110 + 25 + 5, 95 + 115 + 5);  // inside the picture
    engine::SceneDriver::tapTopLeft(110 + 400, 95 + 300);         // beside it
    ASSERT_EQ(events->names, std::vector<std::string>{CardDetaiEvent::CARDDETAILIMAGE_CLICKED});
    // Compares pointers: the event carries the very card object that was given to the view.
    EXPECT_EQ(events->payloads[0]->objectAt(0), row);
    card->removeFromParent();

    events->clear();
    ImgCardUI* off = place(ImgCardUI::create(row, false));
    engine::SceneDriver::tapTopLeft(110 + 25 + 5, 95 + 115 + 5);
    ImgCardUI* emptyOff = place(ImgCardUI::create(nullptr, false));
    engine::SceneDriver::tapNode(emptyOff->getEmptyFrame());
    EXPECT_TRUE(events->names.empty());
    EXPECT_NE(off, nullptr);
}

// The shift is fixed for each widget: the picture goes from 25 to -10, the stars from 375 to 300
// and the experience bar from 124 to 89. A second call must not add to it.
TEST_F(ImgCardUITest, SetLeftMovesThePictureAndTheStars) {
    ImgCardUI* view = ImgCardUI::create(SysDataConfig::getSysCardInfo(10001), false);
    view->setLeft();
    view->setLeft();  // once is enough
    EXPECT_FLOAT_EQ(view->getPicture()->getxas3(), 25 - 35);
    EXPECT_FLOAT_EQ(view->getStars()->getxas3(), 375 - 75);
    EXPECT_FLOAT_EQ(view->getExpBar()->getxas3(), 124 - 35);
    view->showCardInfo(SysDataConfig::getSysCardInfo(10002));
    EXPECT_FLOAT_EQ(view->getPicture()->getxas3(), 25 - 35) << "a new card keeps the moved place";
    EXPECT_FLOAT_EQ(view->getStars()->getxas3(), 375 - 75);
}

}  // namespace

namespace {

using ImgCardNameTest = ImgCardUITest;

// The alias gives this test a suite name of its own on the same fixture. A fragment's name with
// its part number is too long for the plate at size 18, so the text shrinks instead of wrapping.
TEST_F(ImgCardNameTest, ALongNameIsWrittenSmallerOnOneLine) {
    UserBookpartInfo* part = UserBookpartInfo::create();
    part->loadFromPacket(ints({14004, 2, 1}));
    const WQLabel* longName = ImgCardUI::create(part, false)->getNameBar()->getNameLabel();
    ASSERT_NE(longName->getTextLabel(), nullptr);
    EXPECT_EQ(longName->getTextLabel()->getLines().size(), 1u);
    EXPECT_LT(longName->getRenderedFontSize(), 18);
    const WQLabel* shortName =
        ImgCardUI::create(SysDataConfig::getSysCardInfo(13002), false)->getNameBar()->getNameLabel();
    // A short name keeps the full 18, which shows that the shrinking depends on the length.
    EXPECT_EQ(shortName->getRenderedFontSize(), 18);
}

}  // namespace
