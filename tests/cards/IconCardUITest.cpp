/*
 * Checks which picture, frame, text and tap event a card icon derives from its slot, kind, style
 * and mode. An icon looks up the card its slot names among the owned cards; whether it finds one
 * decides the picture and, in some modes, the event too. Icons that are tapped must first be
 * placed in the scene, while those checked only for their content are created and read directly.
 * The star column and the enemy row, which work without a slot, are tested at the end.
 */
#include "cards/IconCardUI.h"

#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/FormationPanel.h"
#include "cards/PVEIconCardUI.h"
#include "cards/StarUI.h"
#include "core/NullObject.h"
#include "ui/BattleNumberBar.h"
#include "ui/ImageSlot.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

using cards_test::cardPacket;
using engine::Integer;
using testing_support::ints;

// Owns one hero and one weapon, so any other id in a slot stands for a card the player does not
// hold.
class IconCardUITest : public cards_test::CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        events->watch({IconCardUI::DISPATCH_FORMATIONLISTUI, FormationPanel::SHOWFORMATIONVIEW,
                       IconCardUI::SHOW_CARD_INFO, IconCardUI::DIS_PACKAGEUI, IconCardUI::SHOW_ITEM_CARD_INFO});
        own(cardPacket(1001, 5, 10004, {520, 580, 410, 450}, 22, 150, 1, 0, 2));
        own(cardPacket(2001, 6, 11001));
    }
    /// A slot at position 2 of formation 1 holding hero `hero` and weapon `weapon`.
    static UserFormationUnit* slot(int hero, int weapon = 0) {
        // The weapon is the first of four equipment ids, and 0 leaves a place empty. The values
        // are attack 900 to 1010 and defence 720 to 800.
        return unitOf(slotArray(2, 1, hero, 10004, {900, 1010, 720, 800}, nullptr, nullptr, {weapon, 0, 0, 0}));
    }
    // A tap needs the icon in the scene. The position away from the origin makes the touch
    // conversion count.
    IconCardUI* placed(IconCardUI* icon) {
        icon->setxas3(200);
        icon->setyas3(300);
        scene->addChild(icon);
        return icon;
    }
};

// A missing card changes the event in mode 2: hero 7 is named by the slot but not held, so the tap
// asks for the bag, while held hero 1001 shows its slot. For the horse, with no hero in the slot
// either, mode 2 still shows the slot. In mode 1 a missing card changes only the picture. Locked
// styles and kNoAction send nothing.
TEST_F(IconCardUITest, StyleHeldAndModeGivePictureEventAndPayload) {
    struct Case {
        const char* what;
        int style;
        int hero;    // the slot's hero user card id
        int weapon;  // the slot's weapon user card id
        int kind;
        int mode;
        std::string picture, frame, event;
        int kindInPayload;  // -1: payload without the boxed kind
    };
    const Case cases[] = {
        {"hero 7 not held, mode 2", 0, 7, 0, 5, 2, "equip_hero", "", IconCardUI::DIS_PACKAGEUI, 5},
        {"held hero, mode 2", 0, 1001, 0, 5, 2, "hero_h_10004", "hero_icon_bg_5", IconCardUI::SHOW_CARD_INFO, -1},
        {"empty slot, yellow, mode 0", 4, 0, 0, 5, 0, "equip_hero_yellow", "", IconCardUI::DISPATCH_FORMATIONLISTUI,
         -1},
        {"held weapon, mode 3", 0, 1001, 2001, 6, 3, "weapon_h_11001", "hero_icon_bg_4",
         IconCardUI::SHOW_ITEM_CARD_INFO, 6},
        {"armour missing, mode 1 stays", 0, 1001, 0, 7, 1, "equip_armor", "", FormationPanel::SHOWFORMATIONVIEW, -1},
        {"horse missing, empty slot, mode 2", 0, 0, 0, 8, 2, "equip_horse", "", IconCardUI::SHOW_CARD_INFO, -1},
        {"no action", 0, 1001, 0, 5, IconCardUI::kNoAction, "hero_h_10004", "hero_icon_bg_5", "", -1},
        {"locked", 1, 1001, 0, 5, 0, "equip_lock", "", "", -1},
        {"locked yellow", 3, 0, 0, 5, 2, "equip_lock_yellow", "", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder is shared by all rows, and the checks below expect exactly one event, or
        // none.
        events->clear();
        UserFormationUnit* unit = slot(c.hero, c.weapon);
        IconCardUI* icon = placed(IconCardUI::create(user->getUserCardData(), unit, c.kind, false, 0, c.style, c.mode));
        EXPECT_EQ(icon->getPictureName(), c.picture);
        EXPECT_TRUE(shows(icon->getPicture(), c.picture));
        EXPECT_EQ(icon->getFrameName(), c.frame);
        if (!c.frame.empty()) {
            EXPECT_TRUE(shows(icon->getRarityFrame(), c.frame));
        }
        // The size is the same for every picture, with or without a frame.
        EXPECT_EQ(icon->getRealSize(), (engine::Size{95, 95}));
        tapLayer(icon);
        if (c.event.empty()) {
            EXPECT_TRUE(events->names.empty());
        } else {
            // Has to stop the test on failure, because the first payload is read right after it.
            ASSERT_EQ(events->names, std::vector<std::string>{c.event});
            engine::Array* payload = events->payloads[0];
            ASSERT_NE(payload, nullptr);
            if (c.event == IconCardUI::DISPATCH_FORMATIONLISTUI) {
                EXPECT_EQ(payload->count(), 0u);
            }
            if (c.event == IconCardUI::SHOW_CARD_INFO) {
                EXPECT_EQ(payload->objectAt(0), unit);
            }
            if (c.event == FormationPanel::SHOWFORMATIONVIEW) {
                // Formation, slot and position, in that order; slot() builds position 2 of
                // formation 1.
                ASSERT_EQ(payload->count(), 3u);
                EXPECT_EQ(engine::as<Integer>(payload->objectAt(0))->getValue(), 1);
                EXPECT_EQ(payload->objectAt(1), unit);
                EXPECT_EQ(engine::as<Integer>(payload->objectAt(2))->getValue(), 2);
            }
            if (c.kindInPayload >= 0) {
                ASSERT_EQ(payload->count(), 3u);
                EXPECT_EQ(engine::as<Integer>(payload->objectAt(0))->getValue(), c.kindInPayload);
                EXPECT_EQ(payload->objectAt(1), unit);
                EXPECT_TRUE(NullObject::isNull(payload->objectAt(2))) << "no owner set";
            }
        }
        // The next row's icon stands at the same point, so this one must not be there to take its
        // tap.
        icon->removeFromParent();
    }
}

// Slot data may end early or be empty. The third list names the held hero 1001 but no weapon, so
// an icon of kind 6 is still empty. Without details to show, the name label is not created, even
// though details were asked for.
TEST_F(IconCardUITest, AShortSlotShowsTheEmptyPicture) {
    for (engine::Array* slotData : {ints({0, 1}), ints({}), ints({0, 1, 1, 1001, 0, 0, 0, 0})}) {
        SCOPED_TRACE(slotData->count());
        UserFormationUnit* unit = unitOf(slotData);
        IconCardUI* weapon = IconCardUI::create(user->getUserCardData(), unit, 6, true, 1, 0, 2);
        EXPECT_EQ(weapon->getPictureName(), "equip_weapon");
        EXPECT_TRUE(weapon->isEmpty());
        EXPECT_EQ(weapon->getNameLabel(), nullptr);
    }
    // With neither cards nor slot, the kind alone gives the picture.
    EXPECT_EQ(IconCardUI::create(nullptr, nullptr, 5, true, 1, 0, 0)->getPictureName(), "equip_hero");
}

TEST_F(IconCardUITest, ModeThreeCarriesItsOwner) {
    WQLayer* owner = WQLayer::create();
    // The slot has no weapon, so mode 3 asks for the bag here, where a held weapon would open its
    // detail.
    IconCardUI* icon = placed(IconCardUI::create(user->getUserCardData(), slot(1001), 6, false, 0, 0, 3));
    icon->setOwner(owner);
    tapLayer(icon);
    ASSERT_EQ(events->names, std::vector<std::string>{IconCardUI::DIS_PACKAGEUI});
    EXPECT_EQ(events->payloads[0]->objectAt(2), owner);
}

TEST_F(IconCardUITest, AMoveOfSixPointsPostsNothing) {
    IconCardUI* icon = placed(IconCardUI::create(user->getUserCardData(), slot(1001), 5, false, 0, 0, 2));
    // The middle of the 95-point square. Its y is counted down from 960, giving 912.5.
    const engine::Point centre = icon->convertToWorldSpace({47.5f, 960 - 47.5f});
    int id = engine::SceneDriver::beginTouch(centre);
    engine::SceneDriver::endTouch(id, centre + engine::Point{6, 0});
    EXPECT_TRUE(events->names.empty());
    id = engine::SceneDriver::beginTouch(centre);
    // The limit holds for each axis by itself: (5, -5) is about 7.1 points long, more than the 6
    // refused above, and is still a tap.
    engine::SceneDriver::endTouch(id, centre + engine::Point{5, -5});
    EXPECT_EQ(events->names.size(), 1u) << "five points is still a tap";
}

// The fifth argument picks the range: 1 for attack, 2 for defence, 0 for none. With 0 the bar is
// still created but has no value label.
TEST_F(IconCardUITest, DetailShowsNameStageAndRange) {
    IconCardUI* attack = IconCardUI::create(user->getUserCardData(), slot(1001), 5, true, 1, 0, 2);
    ASSERT_NE(attack->getNameLabel(), nullptr);
    EXPECT_EQ(attack->getNameLabel()->getString(), "Mu Lanxin([tqd_215][tqd_438]");
    EXPECT_EQ(attack->getNumberBar()->getKind(), 1);
    EXPECT_EQ(attack->getNumberBar()->getValueLabel()->getString(), "900-1010");
    IconCardUI* defence = IconCardUI::create(user->getUserCardData(), slot(1001), 5, true, 2, 0, 2);
    EXPECT_EQ(defence->getNumberBar()->getValueLabel()->getString(), "720-800");
    IconCardUI* none = IconCardUI::create(user->getUserCardData(), slot(1001), 5, true, 0, 0, 2);
    EXPECT_EQ(none->getNumberBar()->getValueLabel(), nullptr) << "no range: an empty bar";
    IconCardUI* emptySlot = IconCardUI::create(user->getUserCardData(), slot(0), 5, true, 1, 0, 2);
    EXPECT_EQ(emptySlot->getNameLabel(), nullptr) << "no details without a card";
}

// A locked style wins over the slot: hero 1001 is held, yet the lock and its hint are shown. Mode
// 0 would send an event on an open icon, but here touch is switched off.
TEST_F(IconCardUITest, LockedGreyWithDetailShowsTheGreyHintAndTakesNoTaps) {
    IconCardUI* icon = placed(IconCardUI::create(user->getUserCardData(), slot(1001), 5, true, 1, 2, 0));
    EXPECT_EQ(icon->getPictureName(), "equip_lock_gray");
    ASSERT_NE(icon->getHintLabel(), nullptr);
    EXPECT_EQ(icon->getHintLabel()->getColor(), TextFieldManager::GRAY_TEXT_COLOR);
    // Finding the text at position 0 means the hint begins with it; what follows is not compared.
    EXPECT_EQ(icon->getHintLabel()->getString().rfind("[tqd_439][tqd_440]", 0), 0u);
    EXPECT_FALSE(icon->isWQTouchEnabled());
    tapLayer(icon);
    EXPECT_TRUE(events->names.empty());
    IconCardUI* black = IconCardUI::create(user->getUserCardData(), slot(1001), 5, true, 1, 1, 0);
    ASSERT_NE(black->getHintLabel(), nullptr);
    EXPECT_EQ(black->getHintLabel()->getColor(), TextFieldManager::BLACK_TEXT_COLOR);
    // The yellow lock has no hint, even with details asked for.
    EXPECT_EQ(IconCardUI::create(nullptr, nullptr, 5, true, 1, 3, 0)->getHintLabel(), nullptr);
}

TEST_F(IconCardUITest, ScaleShrinksBackPictureAndFrame) {
    IconCardUI* icon = IconCardUI::create(user->getUserCardData(), slot(1001), 5, false, 0, 0, 2, 0.5f);
    EXPECT_EQ(icon->getRealSize(), (engine::Size{47.5f, 47.5f}));
    const WQImage* frame = icon->getRarityFrame();
    ASSERT_NE(frame, nullptr);
    // The frame's picture keeps its own size, so the drawn width is its content width times its
    // scale: 95 x 0.5 = 47.5.
    EXPECT_FLOAT_EQ(frame->getContentSize().width * frame->getScaleX(), 47.5f);
}

// Only the display is limited to between 0 and 7 stars. The getter returns the number as set, so 9
// shows seven stars and reads back as 9, and -1 shows none and reads back as -1.
TEST_F(IconCardUITest, StarsShowBelowTheCount) {
    StarUI* stars = StarUI::create();
    const auto shown = [&] {
        int n = 0;
        for (int i = 0; i < StarUI::kStars; ++i) n += stars->getChildAt(i)->isVisible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 7) << "all seven before the first count";
    // The counts run on one object, so stars must also come back after being hidden: none at 0,
    // three at 3.
    for (const auto& [count, visible] : std::vector<std::pair<int, int>>{{0, 0}, {3, 3}, {9, 7}, {-1, 0}}) {
        stars->setstarcount(count);
        EXPECT_EQ(shown(), visible) << count;
        EXPECT_EQ(stars->getstarcount(), count);
    }
    EXPECT_FLOAT_EQ(static_cast<WQImage*>(stars->getChildAt(6))->getyas3(), 240);
}

// The row takes a configured card's id in a box, not an owned card, and shows its base defence.
TEST_F(IconCardUITest, EnemyRowShowsIconNameAndDefenceOfTheBoxedId) {
    PVEIconCardUI* row = PVEIconCardUI::create(Integer::create(10902));
    ASSERT_NE(row->getIcon(), nullptr);
    EXPECT_EQ(row->getIcon()->getIconName(), "hero_h_10902");
    EXPECT_TRUE(shows(row->getIcon()->getFrame(), "hero_icon_bg_6"));
    EXPECT_EQ(row->getNameLabel()->getString(), "Masked Bandit");
    EXPECT_EQ(row->getNumberBar()->getKind(), 2);
    const auto* bandit = SysDataConfig::getSysCardInfo(10902);
    // Expected from the configuration instead of fixed numbers, so a change to the card's values
    // does not break the test.
    EXPECT_EQ(row->getNumberBar()->getValueLabel()->getString(),
              std::to_string(bandit->getLowerDefBase()) + "-" + std::to_string(bandit->getUpperDefBase()));
    // An id without a card still builds a row, with a placeholder text as its name.
    EXPECT_EQ(PVEIconCardUI::create(Integer::create(424242))->getNameLabel()->getString(), "[tqd_437]");
    PVEIconCardUI* unboxed = PVEIconCardUI::create(nullptr);
    // Without a boxed id the row object exists but has no children at all.
    EXPECT_EQ(unboxed->getIcon(), nullptr);
    EXPECT_EQ(unboxed->getChildren().size(), 0u);
}

}  // namespace
