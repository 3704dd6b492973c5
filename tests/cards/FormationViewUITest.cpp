/*
 * Checks how a player's own formation view and the view of another player react to the same
 * notifications. The fixture replaces the routes to other screens with hooks that only count and
 * note their arguments, so a tap can be followed without opening those screens. The own view reads
 * its slots from the user's data, while the other one stays empty until a reply is handed to it.
 * Both can be in the scene at once, and they tell whose slot is meant by comparing object
 * pointers.
 */
#include "cards/FormationViewUI.h"

#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/FormHeroList.h"
#include "cards/FormationRoutes.h"
#include "cards/FormationViewDlgUI.h"
#include "cards/IconCardUI.h"
#include "cards/ImgCardUI.h"
#include "cards/OtherFormHeroList.h"
#include "core/NullObject.h"
#include "core/events/CardDetaiEvent.h"
#include "data/CardDetailBtnType.h"
#include "engine/platform/SceneDriver.h"
#include "ui/BackBarUI.h"
#include "ui/WQButton.h"

namespace {

using cards_test::cardPacket;
using testing_support::ints;

/// What the screens asked of the hub.
struct HubCalls {
    int enhancement = 0;
    // This and enhancedCard keep the arguments of the latest call only.
    bool rebirth = false;
    int enhancedCard = 0;
    int details = 0;
    int hides = 0;
};
// Lives outside the fixture because the hooks capture nothing. It therefore outlasts a test and
// has to be reset in SetUp.
HubCalls calls;

// Gives formation 1 three slots: a hero at its cap, a hero below it who wears armour, and an empty
// slot.
class FormationViewUITest : public cards_test::CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        calls = {};
        FormationRoutes::Hooks hooks;
        hooks.showEnhancement = [](bool rebirth, int id, WQLayer*) {
            ++calls.enhancement;
            calls.rebirth = rebirth;
            calls.enhancedCard = id;
        };
        hooks.showCardDetail = [](engine::Object*, engine::Array*, const std::string&, WQLayer*, bool) {
            ++calls.details;
        };
        hooks.hideCardScreens = [] { ++calls.hides; };
        // The hooks are in place before a test creates its view, as the view already calls
        // hideCardScreens while it opens.
        FormationRoutes::install(hooks);
        events->watch({CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI, IconCardUI::DIS_PACKAGEUI});
        // Stage 2 caps at level 30: hero 1001 is at the cap, hero 1002 below it.
        own(cardPacket(1001, 5, 10004, {520, 580, 410, 450}, 30, 0, 1, 0, 2));
        own(cardPacket(1002, 5, 10002, {430, 490, 340, 380}, 18, 0, 1, 0, 2));
        // The armour that slot 2 refers to in the second of its four equipment places.
        own(cardPacket(3001, 7, 12001, {80, 94, 66, 76}, 10, 0, 1, 0, 1));
        engine::Array* list = engine::Array::create();
        list->add(slotArray(1, 1, 1001, 10004, {900, 1010, 720, 800}, ints({1, 1}), nullptr));
        list->add(slotArray(2, 1, 1002, 10002, {430, 490, 340, 380}, ints({1, 0}), nullptr, {0, 3001, 0, 0}));
        list->add(slotArray(3, 1, 0, 0, {}, nullptr, nullptr));
        user->getUserFormationData()->loadAllFromServerData(list, 0);
    }
    void TearDown() override {
        // Puts empty hooks back before the base cleans up, so these counters are not called by a
        // later suite.
        FormationRoutes::install({});
        CardsTest::TearDown();
    }
    // Returns the stored slot itself, so it can be compared by pointer with what a view shows.
    UserFormationUnit* mine(int position) { return user->getUserFormationData()->getUserFormationByPos(1, position); }
    FormationViewUI* view(int position) {
        FormationViewUI* made = FormationViewUI::create(1, mine(position), position);
        scene->addChild(made);
        return made;
    }
    /// Another player's view filled from a reply of two heroes and an empty slot.
    FormationViewDlgUI* otherView() {
        FormationViewDlgUI* made = FormationViewDlgUI::create();
        scene->addChild(made);
        engine::Array* packets = engine::Array::create();
        packets->add(detailPacket(1, 81001, 10004));
        packets->add(detailPacket(2, 0, 0));
        packets->add(detailPacket(3, 81002, 10006));
        // An accepted reply starts with 0 and has the slot packets as its third element.
        made->onFormationData(
            engine::Array::createWith({engine::Integer::create(0), engine::Integer::create(0), packets}));
        return made;
    }
    static engine::Array* detailPacket(int position, int hero, int cardId) {
        engine::Array* packet = slotArray(position, 1, hero, cardId, {100, 200, 50, 60}, ints({1}),
                                          hero ? static_cast<engine::Object*>(cardPacket(hero, 5, cardId)) : nullptr);
        // An empty slot carries the null marker where a filled one has its hero's card packet.
        if (!hero) packet->add(NullObject::create());
        return packet;
    }
    // Sends a notification as an icon would, so a test can choose the slot and the owner in it
    // freely.
    static void post(const std::string& name, std::initializer_list<engine::Object*> data) {
        WQEvent::dispatchEvent(WQEvent::create(name, engine::Array::createWith(data)));
    }
};

// The button must drop its old action when it takes a new one. Hero 1001 is at level 30 of 30 and
// gets rebirth; hero 1002 at 18 gets upgrade. One tap after the switch must give one call with
// rebirth false; an action left over would make it two.
TEST_F(FormationViewUITest, TheUpgradeButtonCarriesOneActionAfterSwitchingAcrossTheCap) {
    FormationViewUI* shown = view(1);
    EXPECT_EQ(shown->getUpgradeButton()->getName(), CardDetailBtnType::ZHUANSHENG);
    EXPECT_EQ(shown->getHeroCardId(), 1001);
    post(IconCardUI::SHOW_CARD_INFO, {mine(2)});
    EXPECT_EQ(shown->getSlot(), mine(2));
    EXPECT_EQ(shown->getPosition(), 2);
    EXPECT_EQ(shown->getUpgradeButton()->getName(), CardDetailBtnType::SHENGJI);
    engine::SceneDriver::tapNode(shown->getUpgradeButton());
    EXPECT_EQ(calls.enhancement, 1);
    EXPECT_FALSE(calls.rebirth);
    EXPECT_EQ(calls.enhancedCard, 1002);
    // The strip follows the slot shown.
    auto* second = engine::as<IconCardUI>(shown->getHeroStrip()->getIcons()->objectAt(1));
    EXPECT_TRUE(second->isSel());
    EXPECT_FALSE(engine::as<IconCardUI>(shown->getHeroStrip()->getIcons()->objectAt(0))->isSel());
}

// Slot 3 is empty, so the view falls back to slot 1, and its position and the strip's highlight
// must move along with it.
TEST_F(FormationViewUITest, WithoutAHeroAtItsSlotTheViewShowsTheFirstSlot) {
    FormationViewUI* shown = view(3);
    EXPECT_EQ(shown->getSlot(), mine(1));
    EXPECT_EQ(shown->getPosition(), 1);
    EXPECT_TRUE(engine::as<IconCardUI>(shown->getHeroStrip()->getIcons()->objectAt(0))->isSel());
    EXPECT_GE(calls.hides, 1) << "the bag, the enhancement and the detail go";
    // The change button picks another hero for the slot shown.
    engine::SceneDriver::tapNode(shown->getChangeButton());
    ASSERT_EQ(events->names, (std::vector<std::string>{IconCardUI::DIS_PACKAGEUI}));
    // The payload names the slot shown, not the empty one asked for, and then the view itself as
    // owner.
    EXPECT_EQ(events->payloads[0]->objectAt(1), mine(1));
    EXPECT_EQ(events->payloads[0]->objectAt(2), shown);
}

// Every notification reaches both views, and each has to pick out its own: by the slot for a hero,
// by the owner for equipment, and by the object on the big card for the detail.
TEST_F(FormationViewUITest, AnOwnAndAnotherPlayersViewEachHearOnlyWhatTheyShow) {
    FormationViewUI* own = view(1);
    FormationViewDlgUI* other = otherView();
    ASSERT_NE(other->getBigCard(), nullptr);
    engine::Object* theirFirst = other->getSlots()->objectAt(0);
    engine::Object* theirThird = other->getSlots()->objectAt(2);

    post(IconCardUI::SHOW_CARD_INFO, {theirThird});
    EXPECT_EQ(own->getSlot(), mine(1)) << "another player's slot is not the own view's";
    EXPECT_EQ(other->getBigCard()->getCard(), theirThird);
    post(IconCardUI::SHOW_CARD_INFO, {mine(2)});
    EXPECT_EQ(own->getSlot(), mine(2));
    EXPECT_EQ(other->getBigCard()->getCard(), theirThird) << "the player's slot is not the other view's";

    // The armour of slot 2 through another owner, then through the view's own icon.
    post(IconCardUI::SHOW_ITEM_CARD_INFO, {engine::Integer::create(7), mine(2), other});
    EXPECT_EQ(calls.details, 0);
    // The same kind and slot as before; only the owner differs, and that alone decides whether the
    // detail opens.
    post(IconCardUI::SHOW_ITEM_CARD_INFO, {engine::Integer::create(7), mine(2), own});
    EXPECT_EQ(calls.details, 1);

    // Only the view's own big card opens the hero's detail.
    post(FormationViewUI::CARD_DETAIL_IMAGE_CLICKED, {theirFirst});
    // The posted notification is not among the watched ones, so a name recorded here could only
    // come from a view's answer.
    EXPECT_TRUE(events->names.empty());
    post(FormationViewUI::CARD_DETAIL_IMAGE_CLICKED, {own->getBigCard()->getCard()});
    EXPECT_EQ(events->names, (std::vector<std::string>{CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI}));

    // A hidden view hears nothing.
    events->clear();
    // The view stays in the scene and is only invisible, so it must ignore notifications without
    // having been removed.
    own->setVisible(false);
    post(IconCardUI::SHOW_CARD_INFO, {mine(1)});
    EXPECT_EQ(own->getSlot(), mine(2));
    post(FormationViewUI::CARD_DETAIL_IMAGE_CLICKED, {own->getBigCard()->getCard()});
    EXPECT_TRUE(events->names.empty());
}

TEST_F(FormationViewUITest, AnotherPlayersStripLeavesOutEmptySlotsAndARefusalBuildsNothing) {
    FormationViewDlgUI* other = otherView();
    ASSERT_NE(other->getHeroStrip(), nullptr);
    // The reply had three slots and the middle one was empty.
    EXPECT_EQ(other->getHeroStrip()->getIcons()->count(), 2u);
    EXPECT_EQ(other->getHeroCardId(), 81001);
    EXPECT_EQ(other->getCards()->getCardSize(), 2);
    // Its empty equipment slots are nothing the player can fill.
    ASSERT_NE(other->getEquipmentIcon(0), nullptr);
    step();
    tapLayer(other->getEquipmentIcon(0));
    EXPECT_TRUE(events->names.empty());

    // Three replies that build nothing: one starting with 1, an empty one, and one that starts
    // with 0 but brings no packets.
    for (engine::Array* reply : {ints({1}), ints({}), engine::Array::createWith({engine::Integer::create(0)})}) {
        FormationViewDlgUI* refused = FormationViewDlgUI::create();
        scene->addChild(refused);
        refused->onFormationData(reply);
        EXPECT_EQ(refused->getBigCard(), nullptr);
        EXPECT_EQ(refused->getHeroStrip(), nullptr);
        EXPECT_NE(refused->getBackBar(), nullptr) << "the way back is there";
    }
}

TEST_F(FormationViewUITest, AReplyOfMoreSlotsThanAFormationHasIsCut) {
    FormationViewDlgUI* made = FormationViewDlgUI::create();
    scene->addChild(made);
    engine::Array* packets = engine::Array::create();
    // Every packet has a hero of its own, so none of the 40 is left out for being empty and only
    // the limit can shorten the list.
    for (int p = 1; p <= 40; ++p) packets->add(detailPacket(p, 90000 + p, 10001));
    made->onFormationData(engine::Array::createWith({engine::Integer::create(0), engine::Integer::create(0), packets}));
    EXPECT_EQ(made->getSlots()->count(), FormationViewDlgUI::kMaxSlots);
}

}  // namespace
