/*
 * Checks the small card slot: its marks, level, name and id for different kinds of data, its
 * wobble, and the tap that travels through the list. Slots are added to the scene before they are
 * tested. Time moves only when a test advances the director and steps, and the shared one-second
 * event is posted by hand, so the two can be set against each other.
 */
#include "cards/InventorySlot.h"

#include <gtest/gtest.h>

#include "BagFixture.h"
#include "cards/BaseCardSlot.h"
#include "core/Render.h"
#include "core/events/CardDetaiEvent.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

using testing_support::ints;

class InventorySlotTest : public bag_test::BagTest {
protected:
    InventorySlot* slotOn(engine::Object* data) {
        InventorySlot* slot = InventorySlot::create(data);
        scene->addChild(slot);
        return slot;
    }
    static void globalTick() {
        engine::NotificationCenter::getInstance()->postNotification(Render::GLOBAL_TIMER_EVENT);
    }
    static void seconds(float s) { engine::Director::getInstance()->advance(s); }
};

TEST_F(InventorySlotTest, AnOwnedCardShowsItsMarksLevelAndNameARowOnlyItsName) {
    InventorySlot* both = slotOn(card(1, 5, 10001, 7, 0, 1, 1, 1));
    ASSERT_NE(both->getAtkMark(), nullptr);
    ASSERT_NE(both->getDefMark(), nullptr);
    const float h = both->getAtkMark()->getheight();
    // Two marks share the height of 95 with three equal gaps cut to whole numbers. With marks 30
    // high, 35 / 3 gives 11, so the first sits at 16 and the second at 16 + 30 + 11 = 57.
    const int gap = static_cast<int>((95 - h - both->getDefMark()->getheight()) / 3);
    EXPECT_FLOAT_EQ(both->getAtkMark()->getyas3(), static_cast<float>(gap + 5));
    EXPECT_FLOAT_EQ(both->getDefMark()->getyas3(), static_cast<float>(gap + 5) + h + static_cast<float>(gap));
    EXPECT_EQ(both->getLevelText()->getString(), "7/" + std::to_string(SysDataConfig::getCardMaxLevel(1)));
    EXPECT_EQ(both->getNameText()->getString(), SysDataConfig::getSysCardInfo(10001)->getName());
    EXPECT_EQ(both->getCardid(), 1);

    InventorySlot* defence = slotOn(card(2, 5, 10002, 1, 0, 1, 0, 1));
    EXPECT_EQ(defence->getAtkMark(), nullptr);
    ASSERT_NE(defence->getDefMark(), nullptr);
    // A single mark is centred without rounding: 30 high would give 32.5.
    EXPECT_FLOAT_EQ(defence->getDefMark()->getyas3(), (95 - defence->getDefMark()->getheight()) / 2);

    InventorySlot* row = slotOn(SysDataConfig::getSysCardInfo(10003));
    EXPECT_EQ(row->getAtkMark(), nullptr);
    EXPECT_EQ(row->getDefMark(), nullptr);
    EXPECT_EQ(row->getLevelText(), nullptr);
    EXPECT_EQ(row->getNameText()->getString(), SysDataConfig::getSysCardInfo(10003)->getName());
    // The id depends on the data: an owned card gives its own id, a row its static id, and null
    // gives -1.
    EXPECT_EQ(row->getCardid(), 10003);
    EXPECT_EQ(slotOn(nullptr)->getCardid(), -1);
}

TEST_F(InventorySlotTest, TheWobbleTurnsEveryTenthOfASecondAndMeetsTheOthersOnTheFirstTick) {
    InventorySlot* early = slotOn(hero(1, 10001));
    early->settwitter(true);
    seconds(0.1f);
    step();
    EXPECT_FLOAT_EQ(early->getInner()->getRotation(), 1.0f);
    seconds(0.1f);
    step();
    EXPECT_FLOAT_EQ(early->getInner()->getRotation(), -1.0f);
    // Half a beat of delay makes the second slot start out of step; without the tick the two would
    // flip at different moments.
    seconds(0.05f);
    step();
    InventorySlot* late = slotOn(hero(2, 10002));
    late->settwitter(true);
    // The first one-second tick starts both timers again: they flip together from here on.
    globalTick();
    for (int i = 0; i < 5; ++i) {
        seconds(0.1f);
        step();
        EXPECT_FLOAT_EQ(early->getInner()->getRotation(), late->getInner()->getRotation()) << i;
    }
    globalTick();  // later ticks change nothing: still on the same beat
    for (int i = 0; i < 3; ++i) {
        seconds(0.1f);
        step();
        EXPECT_FLOAT_EQ(early->getInner()->getRotation(), late->getInner()->getRotation()) << i;
    }
    // Switching off must also straighten the card, which could be tilted either way at that
    // moment.
    early->settwitter(false);
    EXPECT_FLOAT_EQ(early->getInner()->getRotation(), 0.0f);
    EXPECT_FALSE(early->isWobbling());
}

TEST_F(InventorySlotTest, ATapHandsTheCardToItsList) {
    // The hero is owned before the page is built, so that its list has a slot for it.
    hero(1, 10001);
    InventoryUI* page = bag(0);
    events->watch({CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI});
    InventorySlot* slot = page->getList()->slotOf(1);
    ASSERT_NE(slot, nullptr);
    tapLayer(slot);
    EXPECT_EQ(events->names.size(), 1u);
}

}  // namespace
