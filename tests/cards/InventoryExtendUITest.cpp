/*
 * Drives the popup that asks for a number of bag places and checks its limits, the price label,
 * and what reaches the callback and the event hub on OK and on return.
 */
#include "cards/InventoryExtendUI.h"

#include <gtest/gtest.h>

#include "BagFixture.h"
#include "ui/NumberSteper.h"
#include "ui/ResLabel.h"
#include "ui/WQLabel.h"

namespace {

// Callback target that keeps each count it is handed, in order.
class Answer : public engine::Object {
public:
    void onCount(engine::Object* count) {
        const auto* boxed = engine::as<engine::Integer>(count);
        // An argument that is no Integer is stored as -1, so it shows up in the comparison.
        counts.push_back(boxed ? boxed->getValue() : -1);
    }
    std::vector<int> counts;
};

class InventoryExtendUITest : public bag_test::BagTest {};

TEST_F(InventoryExtendUITest, TheCountRunsFromOneToNinetyNineAndOkAnswersIt) {
    auto* answer = new Answer();
    events->watch({InventoryEvent::HIDE_EXTENDUI});
    InventoryExtendUI* popup = InventoryExtendUI::create(answer, engine::callfuncO(&Answer::onCount));
    scene->addChild(popup);
    NumberSteper* stepper = popup->getStepper();
    EXPECT_EQ(stepper->getValue(), 1);
    EXPECT_EQ(stepper->getMinimum(), 1);
    EXPECT_EQ(stepper->getMaximum(), 99);
    // Values outside the range are clamped: 500 becomes 99 and -3 becomes 1.
    stepper->setValue(500);
    EXPECT_EQ(stepper->getValue(), 99);
    stepper->setValue(-3);
    EXPECT_EQ(stepper->getValue(), 1);
    stepper->setValue(5);
    stepper->checkValue();
    EXPECT_EQ(popup->getCostLabel()->getAmountLabel()->getString(), "5");
    popup->okHandler(popup->getOkButton(), engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(answer->counts, std::vector<int>{5});
    EXPECT_EQ(events->names, std::vector<std::string>{InventoryEvent::HIDE_EXTENDUI});
    popup->returnHandler();
    EXPECT_EQ(answer->counts.size(), 1u) << "closing buys nothing";
    EXPECT_EQ(events->names.size(), 2u);
    // Balances the new above, after the last call that could reach the callback.
    answer->release();
}

}  // namespace
