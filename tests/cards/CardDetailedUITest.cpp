/*
 * Checks the card detail screen against the shipped card tables: where its buttons stand, which
 * picture a button name gets, what a tap does, and which description and skill rows a given card
 * brings. Layout tests call CardDetailedUI::create() and read the getters, while tap tests go
 * through open(), which puts the screen into the running scene in front of a layer to return to. A
 * tap is then judged from three sides: the call count and argument kept by the receiver, the event
 * log, and which of the two layers is visible afterwards.
 */
#include "cards/CardDetailedUI.h"

#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/DescUI.h"
#include "cards/ImgCardUI.h"
#include "cards/SkillItems.h"
#include "cards/SkillUI.h"
#include "core/NullObject.h"
#include "core/events/CardDetaiEvent.h"
#include "data/ButtonHandlerObj.h"
#include "data/CardDetailBtnType.h"
#include "data/SysBookInfo.h"
#include "data/SysHeroInfo.h"
#include "data/UserBookpartInfo.h"
#include "ui/List.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

using cards_test::cardPacket;
using testing_support::ints;

/// Keeps what a button action receives.
class Receiver : public engine::Object {
public:
    // The last argument is held by a counted reference, so it has to be given back here.
    ~Receiver() override { engine::safeRelease(received); }
    // Retaining the argument keeps it readable after the tap has returned. A null argument
    // replaces the earlier one, so `received` reflects the latest call and not the last non-null
    // one.
    void onAction(engine::Object* argument) {
        ++calls;
        engine::assignRetained(received, argument);
    }
    int calls = 0;
    engine::Object* received = nullptr;
};

// Adds to the card fixture a watched close event, an action receiver and a layer for the screen to
// return to.
class CardDetailedUITest : public cards_test::CardsTest {
protected:
    // The base set-up has to run first, because it creates both the event log and the scene used
    // here.
    void SetUp() override {
        CardsTest::SetUp();
        // The log records only names it was told to watch, so other events can't disturb the exact
        // comparison of posted names.
        events->watch({CardDetaiEvent::CLOSE_CARDDETAILUI});
        receiver = new Receiver();
        back = WQLayer::create();
        scene->addChild(back);
    }
    // The receiver comes from a plain `new`, so the fixture owns that reference. The back layer
    // was handed to the scene and needs no release here.
    void TearDown() override {
        engine::safeRelease(receiver);
        CardsTest::TearDown();
    }
    // Builds handlers that carry only a name. That is enough for layout and picture checks, since
    // neither of them runs an action.
    static engine::Array* names(std::initializer_list<const char*> list) {
        engine::Array* handlers = engine::Array::create();
        for (const char* name : list) handlers->add(ButtonHandlerObj::create(name, nullptr, nullptr, nullptr));
        return handlers;
    }
    // Opens a screen ready to be tapped. The back layer is hidden once this returns, so a test
    // that needs it visible beforehand must set that before the call.
    CardDetailedUI* open(engine::Object* card, engine::Array* handlers) {
        CardDetailedUI* screen = CardDetailedUI::create(card, handlers, "tag");
        screen->setBackUI(back, true);
        scene->addChild(screen);
        return screen;
    }
    // Slots without a button return null and are skipped, so the length of the result is also the
    // number of buttons on the screen.
    static std::vector<float> buttonXs(const CardDetailedUI* screen) {
        std::vector<float> xs;
        for (int i = 0; i < CardDetailedUI::kMaxButtons; ++i)
            if (const WQButton* button = screen->getButton(i)) xs.push_back(button->getxas3());
        return xs;
    }

    Receiver* receiver = nullptr;
    WQLayer* back = nullptr;
};

// The horizontal places depend only on the number of buttons: one stands at 256, two at 128 and
// 400, three at 60, 250 and 440. A fourth handler adds nothing, and a null list behaves like an
// empty one. The vertical place depends on whether the card has a skill panel.
TEST_F(CardDetailedUITest, ButtonsSpreadByCountAndStandBelowTheSkills) {
    struct Case {
        engine::Array* handlers;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {names({}), {}},
        {nullptr, {}},
        {names({"queding"}), {256}},
        {names({"shengji", "guanbi"}), {128, 400}},
        {names({"xiexia", "zhuansheng", "genghuan"}), {60, 250, 440}},
        {names({"xiexia", "zhuansheng", "genghuan", "queding"}), {60, 250, 440}},  // three at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xs.size());
        // A weapon has no skill panel, so its buttons stay at the base height: row 650 plus 10
        // gives 660.
        CardDetailedUI* weapon = CardDetailedUI::create(SysDataConfig::getSysCardInfo(11001), c.handlers, "");
        EXPECT_EQ(buttonXs(weapon), c.xs);
        EXPECT_EQ(weapon->getSkillPanel(), nullptr);
        for (int i = 0; i < static_cast<int>(c.xs.size()); ++i) EXPECT_FLOAT_EQ(weapon->getButton(i)->getyas3(), 660);
        // On a hero the skill panel takes the place at 660 and pushes the buttons down by its own
        // height. With a panel 120 high the row would be 120 + 650 = 770 and the buttons would
        // stand at 780.
        CardDetailedUI* hero = CardDetailedUI::create(SysDataConfig::getSysCardInfo(10002), c.handlers, "");
        ASSERT_NE(hero->getSkillPanel(), nullptr);
        EXPECT_FLOAT_EQ(hero->getSkillPanel()->getyas3(), 660);
        EXPECT_EQ(hero->getButtonRowY(), hero->getSkillPanel()->getRealHeigth() + 650);
        EXPECT_EQ(buttonXs(hero), c.xs);
        for (int i = 0; i < static_cast<int>(c.xs.size()); ++i)
            EXPECT_FLOAT_EQ(hero->getButton(i)->getyas3(), static_cast<float>(hero->getButtonRowY() + 10));
    }
    // Buttons don't depend on a card: with a null one both handlers still get theirs, in list
    // order.
    CardDetailedUI* screen = CardDetailedUI::create(nullptr, names({"shengji", "nosuchname"}), "");
    EXPECT_TRUE(buttonShows(screen->getButton(0), "btn_upgrade_h_r_0"));
    EXPECT_EQ(screen->getButton(0)->getName(), "shengji");
    EXPECT_TRUE(buttonShows(screen->getButton(1), "btn_queding_0")) << "a name without a picture";
}

// The lookup is static and needs no screen. A name it doesn't know, the empty one included, falls
// back to the picture of the confirm button, so a misspelt name shows up as a wrong picture and
// not as an error.
TEST_F(CardDetailedUITest, ButtonPicturesByName) {
    const std::pair<std::string, std::string> pictures[] = {
        {CardDetailBtnType::SHENGJI, "btn_upgrade_h_r_0"},
        {CardDetailBtnType::ZHUANSHENG, "btn_zhuansheng_h_0"},
        {CardDetailBtnType::SHANGZHEN, "btn_toform_0"},
        {CardDetailBtnType::GENGHUAN, "btn_change_h_g_0"},
        {"genghuanshangzhen", "btn_change_h_g_0"},
        {CardDetailBtnType::DUOJING, "btn_qiangshu_0"},
        {CardDetailBtnType::ZAICIGOUMAI, "btn_zaicigoumai"},
        {CardDetailBtnType::XIEXIA, "btn_xiexia_0"},
        {CardDetailBtnType::QUEDING, "btn_queding_0"},
        {CardDetailBtnType::GUANBI, "btn_close_0"},
        {CardDetailBtnType::CLOSE, "btn_queding_0"},
        {"genghuanshangzheng", "btn_queding_0"},
        {"", "btn_queding_0"},
    };
    for (const auto& [name, picture] : pictures) EXPECT_EQ(CardDetailedUI::getBtnTexture(name), picture) << name;
    // The constant's identifier ends in G but its text does not. The table above relies on this:
    // the text without the final g finds the change picture, and the one with it gets the
    // fallback.
    EXPECT_EQ(CardDetailBtnType::GENGHUANSHANGZHENG, "genghuanshangzhen");
}

// A handler with a callback takes over what happens to the layers; without one, the screen hides
// itself and shows the back layer again. The close event is posted once per tap either way.
TEST_F(CardDetailedUITest, ClickRunsTheActionAndAlwaysPostsClose) {
    engine::Array* argument = ints({7});
    struct Case {
        const char* what;
        engine::Object* handler;
        int calls;
        bool backShown;  // the screen's own back-bar action
    };
    const Case cases[] = {
        {"not a handler", engine::Integer::create(3), 0, true},
        {"no callback", ButtonHandlerObj::create("queding", nullptr, nullptr, argument), 0, true},
        {"null marker", ButtonHandlerObj::create("x", receiver, engine::callfuncO(&Receiver::onAction), nullptr), 1,
         false},
        {"array", ButtonHandlerObj::create("x", receiver, engine::callfuncO(&Receiver::onAction), argument), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log, the counter, the kept argument and the back layer carry over between cases. The
        // exact event comparison below would fail if the previous case's close event were still
        // listed.
        events->clear();
        receiver->calls = 0;
        engine::safeRelease(receiver->received);
        back->setVisible(true);
        CardDetailedUI* screen = open(SysDataConfig::getSysCardInfo(11001), engine::Array::createWith({c.handler}));
        // The qualified call asks engine::Node directly, whatever a derived layer may answer.
        EXPECT_FALSE(back->engine::Node::isVisible()) << "the screen hides the layer it returns to";
        engine::SceneDriver::tapNode(screen->getButton(0));
        EXPECT_EQ(receiver->calls, c.calls);
        EXPECT_EQ(events->names, std::vector<std::string>{CardDetaiEvent::CLOSE_CARDDETAILUI});
        // With a callback nothing is swapped: the back layer stays hidden and the screen stays up
        // until the action deals with them.
        EXPECT_EQ(back->engine::Node::isVisible(), c.backShown);
        EXPECT_EQ(screen->engine::Node::isVisible(), !c.backShown);
        // Cases with a callback leave their screen visible, so it is taken out before the next one
        // opens in the same place.
        screen->removeFromParent();
    }
    // A null marker calls with nothing; an array is called with a copy that ends with the
    // return layer, and the caller's array stays as it was.
    ButtonHandlerObj* marker = ButtonHandlerObj::create("x", receiver, engine::callfuncO(&Receiver::onAction), nullptr);
    // A null argument is stored as a marker object, so getObject() has to be tested with isNull()
    // and not against nullptr.
    EXPECT_TRUE(NullObject::isNull(marker->getObject()));
    CardDetailedUI* screen = open(nullptr, engine::Array::createWith({marker}));
    engine::SceneDriver::tapNode(screen->getButton(0));
    // The last table case left an array here, so finding null proves that the callback ran and was
    // given nothing.
    EXPECT_EQ(receiver->received, nullptr);
    screen->removeFromParent();

    ButtonHandlerObj* withArray =
        ButtonHandlerObj::create("x", receiver, engine::callfuncO(&Receiver::onAction), argument);
    screen = open(nullptr, engine::Array::createWith({withArray}));
    engine::SceneDriver::tapNode(screen->getButton(0));
    // The second tap is the point: appending to the caller's own array would give {7, back, back}
    // by now, three entries instead of two.
    engine::SceneDriver::tapNode(screen->getButton(0));
    const auto* handed = engine::as<engine::Array>(receiver->received);
    ASSERT_NE(handed, nullptr);
    EXPECT_NE(handed, argument);
    ASSERT_EQ(handed->count(), 2u) << "one layer each time, not one more per tap";
    EXPECT_EQ(engine::as<engine::Integer>(handed->objectAt(0))->getValue(), 7);
    EXPECT_EQ(handed->objectAt(1), back);
    EXPECT_EQ(argument->count(), 1u);
    screen->removeFromParent();
}

// The card is flagged as being in formation 1 and the slot there holds it, so the screen shows the
// slot in place of the card it was given. The slot's skill list {1, 0} then unlocks the first row
// and leaves the second locked.
TEST_F(CardDetailedUITest, AHeroInAFormationShowsItsSlotAndTheSlotsSkills) {
    engine::Array* packet = cardPacket(1002, 5, 10002, {430, 490, 340, 380}, 18, 40, 1, 0);
    UserCardInfo* hero = own(packet);
    UserFormationUnit* slot =
        formations({slotArray(1, 1, 1002, 10002, {430, 490, 340, 380}, ints({1, 0}), packet)}, 1, 1);
    ASSERT_NE(slot, nullptr);
    CardDetailedUI* inFormation = CardDetailedUI::create(hero, nullptr, "");
    EXPECT_EQ(inFormation->getShown(), slot);
    EXPECT_EQ(inFormation->getBigCard()->getCard(), slot);
    EXPECT_EQ(inFormation->getDescription(), SysDataConfig::getSysCardInfo(10002)->getDesc());
    EXPECT_EQ(inFormation->getDescPanel()->getLabel()->getString(), inFormation->getDescription());
    engine::Array* rows = inFormation->getSkillPanel()->getRows();
    ASSERT_EQ(rows->count(), 2u);
    EXPECT_TRUE(static_cast<SkillDescItemUI*>(rows->objectAt(0))->isUnlocked());
    EXPECT_FALSE(static_cast<SkillDescItemUI*>(rows->objectAt(1))->isUnlocked());
    EXPECT_EQ(static_cast<SkillDescItemUI*>(rows->objectAt(0))->getLabel()->getColor(),
              TextFieldManager::SKILL_LIGHT_COLOR);

    // Only the card's flag is cleared while the slot still holds the hero, so the flag decides
    // whether a slot is looked up at all.
    hero->setInAttackFormation(0);
    CardDetailedUI* outside = CardDetailedUI::create(hero, nullptr, "");
    EXPECT_EQ(outside->getShown(), hero);
    rows = outside->getSkillPanel()->getRows();
    ASSERT_EQ(rows->count(), 2u);
    for (std::size_t i = 0; i < rows->count(); ++i) {
        EXPECT_FALSE(static_cast<SkillDescItemUI*>(rows->objectAt(i))->isUnlocked());
        EXPECT_EQ(static_cast<SkillDescItemUI*>(rows->objectAt(i))->getLabel()->getColor(),
                  TextFieldManager::SKILL_GRAY_COLOR);
    }
    // In formation 2 but no slot holds it: the card, with every skill locked.
    hero->setInDefenceFormation(1);
    CardDetailedUI* noSlot = CardDetailedUI::create(hero, nullptr, "");
    EXPECT_EQ(noSlot->getShown(), hero);
    EXPECT_FALSE(static_cast<SkillDescItemUI*>(noSlot->getSkillPanel()->getRows()->objectAt(0))->isUnlocked());
}

// Descriptions come from the card's table row, reached through an owned card, a slot or a fragment
// alike. Without a row the text is empty and there is no skill panel.
TEST_F(CardDetailedUITest, WhatEachKindOfCardDescribes) {
    struct Case {
        const char* what;
        engine::Object* card;
        std::string description;
        int skills;  // -1: no skill panel
    };
    engine::Array* packet = cardPacket(1003, 5, 10003, {400, 460, 320, 360}, 15);
    UserBookpartInfo* part = UserBookpartInfo::create();
    part->loadFromPacket(ints({14002, 1, 2}));
    const Case cases[] = {
        {"weapon row", SysDataConfig::getSysCardInfo(11001), SysDataConfig::getSysCardInfo(11001)->getDesc(), -1},
        {"owned weapon", own(cardPacket(2001, 6, 11001)), SysDataConfig::getSysCardInfo(11001)->getDesc(), -1},
        {"hero of subtype 0", SysDataConfig::getSysCardInfo(10902), SysDataConfig::getSysCardInfo(10902)->getDesc(),
         -1},
        {"hero whose skill list names a missing skill", SysDataConfig::getSysCardInfo(10012),
         SysDataConfig::getSysCardInfo(10012)->getDesc(), 1},
        {"owned card without a row", own(cardPacket(9001, 5, 424242)), "", -1},
        {"owned fragment", part, SysDataConfig::getSysCardInfo(14002)->getDesc(), -1},
        {"fragment row", SysBookPartInfo::create(14003, 0), SysDataConfig::getSysCardInfo(14003)->getDesc(), -1},
        {"fragment of no manual", SysBookPartInfo::create(1, 0), "", -1},
        {"slot", unitOf(slotArray(1, 2, 1003, 10003, {1, 2, 3, 4}, ints({1}), packet)),
         SysDataConfig::getSysCardInfo(10003)->getDesc(), 1},
        {"slot of no row", unitOf(slotArray(1, 2, 1003, 424242, {}, nullptr, nullptr)), "", -1},
        {"nothing", nullptr, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CardDetailedUI* screen = CardDetailedUI::create(c.card, nullptr, "");
        EXPECT_EQ(screen->getDescription(), c.description);
        // None of these owned cards is flagged as in a formation, so what was passed in is shown
        // unchanged, null included.
        EXPECT_EQ(screen->getShown(), c.card);
        if (c.skills < 0) {
            EXPECT_EQ(screen->getSkillPanel(), nullptr);
            EXPECT_EQ(screen->getButtonRowY(), 650);
        } else {
            ASSERT_NE(screen->getSkillPanel(), nullptr);
            EXPECT_EQ(screen->getSkillPanel()->getRows()->count(), static_cast<std::size_t>(c.skills));
        }
    }
}

// The unlock list {0, 1} is matched to the skills by position: the first row starts locked, the
// second unlocked.
TEST_F(CardDetailedUITest, SkillRowsStackByTheirTextHeight) {
    auto* hero = engine::as<SysHeroInfo>(SysDataConfig::getSysCardInfo(10002));
    SkillUI* panel = SkillUI::create(hero, ints({0, 1}));
    ASSERT_EQ(panel->getRows()->count(), 2u);
    auto* first = static_cast<SkillDescItemUI*>(panel->getRows()->objectAt(0));
    auto* second = static_cast<SkillDescItemUI*>(panel->getRows()->objectAt(1));
    EXPECT_GT(first->getRealHeigth(), 0);
    // Rows are placed by measured text height plus a gap of 8, so a first row 40 high puts the
    // second at 48.
    EXPECT_FLOAT_EQ(second->getyas3(), static_cast<float>(first->getRealHeigth() + 8));
    EXPECT_TRUE(second->isUnlocked());
    EXPECT_EQ(first->getLabel()->getString(), "Thousand Blossom Needles:Hits three enemies for 80% of attack.");
    // Unlocking recolours the existing label at once, without rebuilding the row.
    first->setunlock(true);
    EXPECT_EQ(first->getLabel()->getColor(), TextFieldManager::SKILL_LIGHT_COLOR);
    EXPECT_FLOAT_EQ(panel->getList()->getxas3(), 75);
    EXPECT_FLOAT_EQ(panel->getList()->getyas3(), 10) << "a low stack";
    EXPECT_FALSE(panel->getList()->getcanDrag());

    // This item shows the skill's name alone, where the row above joins name and description with
    // a colon.
    SkillNameItemUI* name = SkillNameItemUI::create(SysDataConfig::getSysSkillInfo(101), false);
    EXPECT_EQ(name->getLabel()->getString(), "Flowing Cloud Palm");
    EXPECT_EQ(name->getLabel()->getColor(), TextFieldManager::SKILL_GRAY_COLOR);
    name->setunlock(true);
    EXPECT_EQ(name->getLabel()->getColor(), TextFieldManager::SKILL_LIGHT_COLOR);
}

}  // namespace
