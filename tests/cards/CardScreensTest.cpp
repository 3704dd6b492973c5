// The card widgets and screens as a player sees them, saved under build/screens/cards/.
#include <gtest/gtest.h>

#include <filesystem>

#include "CardsFixture.h"
#include "cards/BaseCardSlot.h"
#include "cards/BossCardRewardUI.h"
#include "cards/CardDetailedUI.h"
#include "cards/IconCardUI.h"
#include "cards/PVEIconCardUI.h"
#include "data/ButtonHandlerObj.h"
#include "data/SysBookInfo.h"
#include "data/SysShopItemInfo.h"
#include "data/UserBookpartInfo.h"
#include "ui/WQImage.h"

namespace {

using cards_test::cardPacket;
using testing_support::ints;

// Gives the pictures one player to draw from: a hero in slot 1 of formation 1 wearing weapon 2001.
// The tests place widgets with at() and finish with shoot().
class CardScreensTest : public cards_test::CardPicturesTest {
protected:
    // The base set-up must come first: it creates the player that own() and formations() fill, and
    // its text loading drains the autorelease pool, which would take a packet made earlier.
    void SetUp() override {
        CardPicturesTest::SetUp();
        attackerPacket = cardPacket(1002, 5, 10002, {430, 490, 340, 380}, 18, 40, 1, 0, 2);
        // Holds the packet for the whole test; TearDown gives this reference back.
        attackerPacket->retain();
        hero = own(attackerPacket);
        own(cardPacket(2001, 6, 11001, {120, 136, 98, 110}, 12, 30, 1, 0, 1));
        formations({slotArray(1, 1, 1002, 10002, {430, 490, 340, 380}, ints({1, 0}), attackerPacket, {2001, 0, 0, 0})},
                   1, 1);
    }
    void TearDown() override {
        engine::safeRelease(attackerPacket);
        CardPicturesTest::TearDown();
    }
    // Without the background image the picture is still taken, only on a bare scene.
    void backdrop() {
        if (WQImage* background = WQImage::create(WQImage::COMMON_BG)) scene->addChild(background);
    }
    // Returns the node with its own type, so a caller can go on to set a state on it.
    template <class T>
    T* at(T* node, float x, float y) {
        node->setxas3(x);
        node->setyas3(y);
        scene->addChild(node);
        return node;
    }
    static engine::Array* buttons(std::initializer_list<const char*> names) {
        engine::Array* handlers = engine::Array::create();
        for (const char* name : names) handlers->add(ButtonHandlerObj::create(name, nullptr, nullptr, nullptr));
        return handlers;
    }
    // Steps three frames before saving so the new nodes get drawn. The size check only catches an
    // empty or broken file; how the picture looks is left to the eye.
    void shoot(const std::string& name) {
        step(3);
        const std::string path = saveScreen(name);
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    }

    engine::Array* attackerPacket = nullptr;
    // Borrowed from the player's card store, so it is not released here.
    UserCardInfo* hero = nullptr;
};

// Puts many icon variants on one picture, switching between a filled slot and one without a hero.
TEST_F(CardScreensTest, IconStates) {
    backdrop();
    UserFormationUnit* slot = user->getUserFormationData()->getUserFormationByPos(1, 1);
    // Hero 0 and card 0 make a slot that exists but holds nobody.
    UserFormationUnit* empty = unitOf(slotArray(2, 1, 0, 0, {}, nullptr, nullptr));
    UserCardData* cards = user->getUserCardData();
    at(IconCardUI::create(cards, slot, 5, true, 1, 0, 2), 20, 30);
    at(IconCardUI::create(cards, slot, 5, true, 2, 0, 2), 20, 150);
    at(IconCardUI::create(cards, empty, 5, true, 1, 2, 0), 20, 270);
    at(IconCardUI::create(cards, empty, 5, true, 1, 1, 0), 20, 390);
    at(IconCardUI::create(cards, empty, 5, false, 0, 4, 0), 380, 30);
    at(IconCardUI::create(cards, slot, 6, false, 0, 0, 3), 500, 30);
    at(IconCardUI::create(cards, slot, 7, false, 0, 0, 3), 380, 150);
    at(IconCardUI::create(cards, empty, 5, false, 0, 3, 0), 500, 150)->setSel(true);
    at(IconCardUI::create(cards, slot, 9, false, 0, 0, 3, 0.6f), 380, 270);

    // Five kinds of data for the same cell widget: an owned card, a card row, a plain number, a
    // fragment and a shop item.
    engine::Object* cellData[] = {hero, SysDataConfig::getSysCardInfo(11003), engine::Integer::create(2),
                                  SysBookPartInfo::create(14004, 1), SysDataConfig::getShopItemByResType(11)};
    // Cells stand 122 apart, at x = 20, 142, 264, 386 and 508. The second and third use two
    // different selection setters, so both looks appear side by side.
    for (int i = 0; i < 5; ++i) {
        BaseCardSlot* cell = at(BaseCardSlot::create(cellData[i]), 20 + 122.0f * static_cast<float>(i), 530);
        if (i == 1) cell->setselected(true);
        if (i == 2) cell->setSel(true);
    }
    at(PVEIconCardUI::create(engine::Integer::create(10902)), 20, 680);
    at(PVEIconCardUI::create(engine::Integer::create(10006)), 20, 800);
    shoot("icon_states");
}

// This hero is in a formation, so the skills follow its slot's list {1, 0}: one lit row and one
// grey.
TEST_F(CardScreensTest, HeroDetailWithSkills) {
    at(CardDetailedUI::create(hero, buttons({"shengji", "guanbi"}), ""), 0, 0);
    shoot("hero_detail");
}

// The row names a skill that the tables lack, so the panel has a single row and the button stands
// accordingly higher.
TEST_F(CardScreensTest, HeroDetailWithAMissingSkill) {
    at(CardDetailedUI::create(SysDataConfig::getSysCardInfo(10012), buttons({"queding"}), ""), 0, 0);
    shoot("hero_detail_missing_skill");
}

// Three buttons fill the row, at the base height because a weapon has no skill panel.
TEST_F(CardScreensTest, WeaponDetail) {
    UserCardInfo* weapon = user->getUserCardData()->get_CardInfoByUserCardId(2001);
    at(CardDetailedUI::create(weapon, buttons({"xiexia", "zhuansheng", "genghuan"}), ""), 0, 0);
    shoot("weapon_detail");
}

// The fragment is loaded from a packet and never stored with the player; the screen needs only the
// object itself.
TEST_F(CardScreensTest, FragmentDetail) {
    UserBookpartInfo* part = UserBookpartInfo::create();
    part->loadFromPacket(ints({14004, 2, 1}));
    at(CardDetailedUI::create(part, buttons({"queding"}), ""), 0, 0);
    shoot("fragment_detail");
}

// Passes card id 10004, while the pill reward below passes 0 there and a different first argument.
// Nothing is tapped in either test.
TEST_F(CardScreensTest, RewardWithACard) {
    at(BossCardRewardUI::create(0, 10004, 1200, 85, "Stage cleared! Mu Lanxin joins you.", nullptr, nullptr, nullptr,
                                false, 0, nullptr, nullptr, nullptr),
       0, 0);
    shoot("reward_card");
}

TEST_F(CardScreensTest, RewardWithAPill) {
    at(BossCardRewardUI::create(4, 0, 300, 20, "You found a stamina pill.", nullptr, nullptr, nullptr, false, 1,
                                nullptr, nullptr, nullptr),
       0, 0);
    shoot("reward_pill");
}

}  // namespace
