/*
 * Checks the rules that turn an icon name into a portrait id and accept a custom picture's
 * address, then the selector that uses such ids. The selector reports through a close event whose
 * first value is the picked portrait's id, or -1 without a pick. The tests tap it or call its
 * handlers, then read the recorded payload. The fixture registers the card cell maker and watches
 * the close events before a test creates a selector.
 */
#include "cards/ZhujiaoTouxiangUI.h"

#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/BaseCardSlot.h"
#include "engine/platform/SceneDriver.h"
#include "ui/BaseCardSlotList.h"
#include "ui/CardGridSlot.h"
#include "ui/ImageSlot.h"
#include "ui/TabButton.h"

namespace {

using zhujiao_portrait::portraitIdOf;
using zhujiao_portrait::shownCustomPortrait;

// Digits are read up to the first other character, so "hero_h_12ab" gives 12, while "-5" has no
// digit after the prefix and gives -1. For the long number the eleven digits read make
// 99999999999, above the int limit of 2147483647, so it gives -1 as well.
TEST(ZhujiaoPortraitRules, PortraitIdsComeFromTheNumberAfterTheHeroPrefix) {
    const struct {
        const char* iconid;
        int id;
    } cases[] = {
        {"hero_h_1043", 1043},
        {"hero_h_10012", 10012},
        {"hero_h", -1},
        {"hero_h_", -1},
        {"", -1},
        {"hero_h_abc", -1},
        {"hero_h_12ab", 12},
        {"hero_h_-5", -1},
        {"hero_h_99999999999999", -1},  // eleven digits read, beyond an int
    };
    for (const auto& c : cases) EXPECT_EQ(portraitIdOf(c.iconid), c.id) << c.iconid;
}

// The scheme is matched without regard to case, but an accepted address comes back unchanged, as
// the upper-case example shows. Everything refused becomes an empty string.
TEST(ZhujiaoPortraitRules, OnlyWebAddressesAreShownAsCustomPortraits) {
    EXPECT_EQ(shownCustomPortrait("http://127.0.0.1/p.png"), "http://127.0.0.1/p.png");
    EXPECT_EQ(shownCustomPortrait("HTTPS://host/p.png"), "HTTPS://host/p.png");
    for (const char* refused : {"", "icons/x.png", "/etc/passwd", "file:///tmp/x.png", "hero_h_10001", "ftp://h/x"})
        EXPECT_EQ(shownCustomPortrait(refused), "") << refused;
}

class ZhujiaoTouxiangUITest : public cards_test::CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        // The maker is static and would outlast the test, so TearDown sets it back to null.
        CardGridSlot::setMaker(&BaseCardSlot::makeGridCell);
        events->watch({ZhujiaoTouxiangSelector::CLOSE, ZhujiaoTouxiangMenuUI::CLOSE});
    }
    void TearDown() override {
        CardGridSlot::setMaker(nullptr);
        CardsTest::TearDown();
    }
    /// The portrait id the last close of the selector carried.
    [[nodiscard]] int closedWith() const {
        EXPECT_FALSE(events->payloads.empty());
        return events->payloads.empty() ? -2 : testing_support::valuesOf(events->payloads.back()).at(0);
    }
    static std::vector<BaseCardSlot*> cells(ZhujiaoTouxiangSelector* selector) {
        std::vector<BaseCardSlot*> found;
        for (engine::Node* n : engine::SceneDriver::findAll(
                 selector->getGrid(), [](engine::Node* n) { return engine::as<BaseCardSlot>(n); }))
            found.push_back(engine::as<BaseCardSlot>(n));
        return found;
    }
};

TEST_F(ZhujiaoTouxiangUITest, TheSelectorSendsThePickedHerosPortraitOrNoneWithoutAPick) {
    auto* selector = ZhujiaoTouxiangSelector::create();
    scene->addChild(selector);
    step();
    ASSERT_EQ(selector->getTabs().size(), 11u);
    EXPECT_TRUE(selector->getTabs()[0]->getselected());
    const std::vector<BaseCardSlot*> all = cells(selector);
    ASSERT_FALSE(all.empty());

    // OK without a pick: -1, the caller sends nothing.
    engine::SceneDriver::tapNode(selector->getOkButton());
    EXPECT_EQ(closedWith(), -1);
    // The first selector leaves the scene before the second is added, so the later taps cannot
    // land on it.
    selector->removeFromParentAndCleanup(true);

    auto* again = ZhujiaoTouxiangSelector::create();
    scene->addChild(again);
    step();
    std::vector<BaseCardSlot*> shown = cells(again);
    ASSERT_GE(shown.size(), 2u);
    engine::SceneDriver::tap(shown[1]->convertToWorldSpace({47.5f, 960 - 47.5f}));
    // Confirms that the tap reached the cell before OK is pressed; otherwise a missed tap would
    // show up only as a wrong id.
    ASSERT_EQ(again->getGrid()->getcursel(), shown[1]);
    const auto* row = engine::as<SysCardInfo>(shown[1]->getdata());
    ASSERT_NE(row, nullptr);
    engine::SceneDriver::tapNode(again->getOkButton());
    EXPECT_EQ(closedWith(), portraitIdOf(row->getIconid()));
    // If the icon name held no usable number, both sides above would be -1 and still match. This
    // rules that out.
    EXPECT_GT(closedWith(), 0);
}

TEST_F(ZhujiaoTouxiangUITest, ATabShowsItsCategoryAndClosingSendsNone) {
    auto* selector = ZhujiaoTouxiangSelector::create();
    scene->addChild(selector);
    step();
    const std::size_t everyone = cells(selector).size();
    TabButton* star3 = selector->getTabs()[7];  // node tag 13
    // The expected count below is looked up with 13, so the tab at index 7 must really carry that
    // tag.
    ASSERT_EQ(star3->getTag(), 13);
    selector->onTab(star3, engine::ControlEvent::kTouchUpInside);
    EXPECT_TRUE(star3->getselected());
    EXPECT_FALSE(selector->getTabs()[0]->getselected());
    EXPECT_EQ(cells(selector).size(), SysDataConfig::getTujianData(0, 13)->count());
    // Strictly fewer cells than before, so a tab that filtered nothing would fail.
    EXPECT_LT(cells(selector).size(), everyone);
    selector->returnHandler();
    selector->returnHandler();  // once only
    // The second returnHandler() must add no event, so exactly one is recorded for the two calls.
    EXPECT_EQ(events->names.size(), 1u);
    EXPECT_EQ(closedWith(), -1);
}

}  // namespace
