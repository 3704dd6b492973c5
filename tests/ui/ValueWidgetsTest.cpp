/*
 * Checks the small widgets that turn values into pictures and text: digit pictures, battle values,
 * resource amounts, captioned lines, name plates, icon slots and progress bars. Most tests feed a
 * table of cases into a widget and compare the frames shown, the as3 positions and the strings.
 * One widget often takes several cases in turn, so a count of its children also proves that old
 * parts were removed. The formation bars read the player from GlobalData::user, which a test sets
 * up before building them and clears at the end. Progress bars run on the Director's clock, which
 * the tests move by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserZhuJiaoData.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/TestData.h"
#include "ui/ArtNumberLabel.h"
#include "ui/BattleNumberBar.h"
#include "ui/FormPowerBar.h"
#include "ui/ImageSlot.h"
#include "ui/InfoNameBar.h"
#include "ui/ProgressBar.h"
#include "ui/ResLabel.h"
#include "ui/SingleInfoBar.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WidgetSceneFixture.h"

using engine::Color3B;
using engine::Size;
using testing_support::LogCapture;

namespace {

using TFM = TextFieldManager;

class ValueWidgetsTest : public widget_test::WidgetSceneTest {
protected:
    /// The WQImage children of a layer, in drawing order.
    static std::vector<WQImage*> imagesOf(engine::Node* layer) {
        // Looks at direct children only and skips other types, so labels and the fill of a
        // progress bar are not in the list.
        std::vector<WQImage*> out;
        for (engine::Node* child : layer->getChildren())
            if (auto* image = engine::as<WQImage>(child)) out.push_back(image);
        return out;
    }
    // The label counterpart of imagesOf. Its count shows whether a widget that was set up twice
    // still carries its first labels.
    static std::vector<WQLabel*> labelsOf(engine::Node* layer) {
        std::vector<WQLabel*> out;
        for (engine::Node* child : layer->getChildren())
            if (auto* label = engine::as<WQLabel>(child)) out.push_back(label);
        return out;
    }
};

TEST_F(ValueWidgetsTest, DigitPicturesHangFromTheTopAndTouchFromHalfADigitLeft) {
    struct Case {
        std::string style, text;
        std::vector<std::string> frames;
        std::vector<float> centres;
    };
    // Each centre is the previous centre plus the width of the previous picture. In "12/30" the
    // slash stands at 26 + 26 = 52 and the 3 at 52 + 20 = 72. The first picture is centred on 0,
    // so half of it lies to the left of the origin.
    const Case cases[] = {
        // Centres walk by each picture's width: 26-wide digits, a 20-wide slash.
        {ArtNumberLabel::RED_NUM,
         "12/30",
         {"rednum_1.png", "rednum_2.png", "rednum_slash.png", "rednum_3.png", "rednum_0.png"},
         {0, 26, 52, 72, 98}},
        {ArtNumberLabel::RED_NUM, "~5", {"rednums_minus.png", "rednum_5.png"}, {0, 20}},
        // Characters without a picture take no room.
        {ArtNumberLabel::YELLOW_NUM, "x1 +2", {"yellownum_1.png", "yellownum_2.png"}, {0, 26}},
        {ArtNumberLabel::GRAY_NUM, "", {}, {}},
        // The round word is one picture of its own, centred on the origin.
        {ArtNumberLabel::CHS_NUM, "[tqd_243]", {"chs_huihe.png"}, {0}},
    };
    ArtNumberLabel* number = ArtNumberLabel::create();
    scene->addChild(number);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same object takes every case. The exact count below fails if pictures of the
        // previous text are left behind.
        number->_init(c.style, c.text);
        const std::vector<WQImage*> pictures = imagesOf(number);
        ASSERT_EQ(pictures.size(), c.frames.size());
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            EXPECT_TRUE(shows(pictures[i], c.frames[i])) << c.frames[i];
            EXPECT_FLOAT_EQ(pictures[i]->getPositionX(), c.centres[i]) << c.frames[i];
            EXPECT_FLOAT_EQ(pictures[i]->getyas3(), 0) << c.frames[i];
        }
    }
    // The style in force is that of the last case, CHS_NUM, so the digit comes from the chs
    // pictures.
    number->setText("7");
    ASSERT_EQ(imagesOf(number).size(), 1u);
    EXPECT_TRUE(shows(imagesOf(number)[0], "chs_7.png")) << "setText keeps the style";
}

TEST_F(ValueWidgetsTest, DigitsWaitForTheirSheet) {
    // With the cache emptied no digit has a frame. The label must still keep its style and text,
    // because loadResTexture gets neither of them again and has to build "42" from what was
    // stored.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    ArtNumberLabel* number = ArtNumberLabel::create();
    {
        // Catches the log lines about missing frames that this step may cause. The block ends the
        // capture before the sheet is loaded.
        LogCapture quiet;
        number->_init(ArtNumberLabel::RED_NUM, "42");
    }
    EXPECT_TRUE(imagesOf(number).empty());
    number->loadResTexture();
    ASSERT_EQ(imagesOf(number).size(), 2u);
    EXPECT_TRUE(shows(imagesOf(number)[1], "rednum_2.png"));
}

TEST_F(ValueWidgetsTest, BattleValuesByKind) {
    struct Case {
        int kind, mode;
        std::string v1, v2;
        std::string icon, sign, text;
    };
    // Kinds 1 and 2 show both values as a range. Kinds 4 and 6 show the second value with a plus
    // sign, 3 and 5 the first with a minus sign, 7 and 8 the first without a sign. Mode 1 gives
    // the bare number; the other modes used with single values add "%", so kind 6 in mode 0 turns
    // 9 into "9%".
    const Case cases[] = {
        {1, 1, "120", "180", "gongji_icon.png", "", "120-180"},
        {2, 2, "30", "45", "fangyu_icon.png", "", "30-45"},  // ranges never take "%"
        {3, 2, "15", "9", "gongji_icon.png", "icon_minus.png", "15%"},
        {4, 1, "15", "9", "gongji_icon.png", "icon_add.png", "9"},
        {5, 1, "15", "9", "fangyu_icon.png", "icon_minus.png", "15"},
        {6, 0, "15", "9", "fangyu_icon.png", "icon_add.png", "9%"},
        {7, 3, "15", "9", "gongji_icon.png", "", "15%"},
        {8, 1, "15", "9", "fangyu_icon.png", "", "15"},
    };
    BattleNumberBar* bar = BattleNumberBar::create();
    scene->addChild(bar);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        bar->setData(c.kind, c.mode, c.v1, c.v2);
        ASSERT_NE(bar->getIcon(), nullptr);
        EXPECT_TRUE(shows(bar->getIcon(), c.icon));
        EXPECT_FLOAT_EQ(bar->getIcon()->getxas3(), 0);
        EXPECT_FLOAT_EQ(bar->getIcon()->getyas3(), 0);  // 40 high, centred in 40
        if (c.sign.empty()) {
            // The bar is reused, so a sign from an earlier case must be gone: kind 7 follows kind
            // 6, which had one.
            EXPECT_EQ(bar->getSign(), nullptr);
        } else {
            ASSERT_NE(bar->getSign(), nullptr);
            EXPECT_TRUE(shows(bar->getSign(), c.sign));
            // Over the icon's top-right corner.
            EXPECT_FLOAT_EQ(bar->getSign()->getxas3() + bar->getSign()->getwidth(), 40);
            EXPECT_FLOAT_EQ(bar->getSign()->getyas3(), 0);
        }
        ASSERT_NE(bar->getValueLabel(), nullptr);
        EXPECT_EQ(bar->getValueLabel()->getString(), c.text);
        EXPECT_FLOAT_EQ(bar->getValueLabel()->getxas3(), 40);
        EXPECT_EQ(bar->getValueLabel()->gethAlign(), engine::TextHAlignment::Left);
        EXPECT_EQ(bar->getValueLabel()->getRenderedFontSize(), 14);
        EXPECT_TRUE(bar->isVisible());
    }

    // An unknown kind still clears what kind 8 left behind. The bar ends up empty and does not
    // keep showing an old value.
    bar->setData(9, 1, "5", "5");
    EXPECT_EQ(bar->getValueLabel(), nullptr) << "an unknown kind shows nothing";
    EXPECT_TRUE(bar->getChildren().empty());
    bar->setFontSize(30);  // no label: nothing happens
    bar->setFontColor(0xff0000u);

    bar->setData(3, 2, 0, 0);
    EXPECT_FALSE(bar->isVisible()) << "both values 0";
    // Kind 3 shows the first value, which is 0 here, yet the bar comes back because the second is
    // not 0. Only two zeros hide it.
    bar->setData(3, 2, 0, 4);
    EXPECT_TRUE(bar->isVisible());

    // The last argument selects the large form: black text at size 22 in place of 14.
    bar->setData(1, 1, 10, 20, true);
    EXPECT_EQ(bar->getValueLabel()->getRenderedFontSize(), 22);
    EXPECT_EQ(bar->getValueLabel()->getColor(), TFM::BLACK_TEXT_COLOR);
    // The number is read as red, green and blue from the high byte down, so 0x102030 becomes 0x10,
    // 0x20, 0x30.
    bar->setFontColor(0x102030u);
    EXPECT_EQ(bar->getValueLabel()->getColor(), (Color3B{0x10, 0x20, 0x30}));
    bar->setFontFilter(Color3B{1, 2, 3}, 7);
    EXPECT_EQ(bar->getValueLabel()->getTextLabel()->getOutlineColor(), (Color3B{1, 2, 3}));
    // The 7 passed to the filter is not taken over as the outline width, which comes out as 2.
    EXPECT_EQ(bar->getValueLabel()->getTextLabel()->getOutlineWidth(), 2);
    bar->clearControls();
    EXPECT_EQ(bar->getValueLabel(), nullptr);
    EXPECT_TRUE(bar->getChildren().empty());
}

// The bar has no label before setData, so each setter has to cope with that and must not create
// one.
TEST_F(ValueWidgetsTest, BattleBarSettersBeforeDataDoNothing) {
    BattleNumberBar* bar = BattleNumberBar::create();
    bar->setFontColor(Color3B{1, 1, 1});
    bar->setFontFilter(0x00ff00u);
    bar->setFontSize(20);
    EXPECT_TRUE(bar->getChildren().empty());
}

/// A formation slot array: position, formation, hero and the four fight values.
engine::Array* slotArray(int pos, int formation, int hero, int a0, int a1, int d0, int d1) {
    // The loader finds fields by their place, so the order matters: position, formation and hero
    // are at 1 to 3, the attack range at 9 and 10, the defence range at 11 and 12.
    return testing_support::ints({0, pos, formation, hero, 0, 0, 0, 0, 10001, a0, a1, d0, d1});
}

TEST_F(ValueWidgetsTest, FormationRangesAddTheHerosOwnValue) {
    // No player yet: every part counts as 0.
    FormPowerBar* empty = FormPowerBar::create(1);
    EXPECT_EQ(empty->getValueLabel()->getString(), "0-0");

    auto* user = new UserData();
    GlobalData::user = user;
    // Item 5 is the hero's own attack and item 6 the hero's own defence, which is where the 7 and
    // the 3 below come from.
    user->getUserZhuJiaoData()->loadFromServerData(testing_support::ints({0, 10, 0, 0, 0, 7, 3, 0, 100, 0}));
    FormPowerBar* attack = FormPowerBar::create(1);
    FormPowerBar* defence = FormPowerBar::create(2);
    // With no slots both ends of the range are the hero's own value, so the range is 7 to 7.
    EXPECT_EQ(attack->getValueLabel()->getString(), "7-7") << "no slots";
    EXPECT_EQ(defence->getValueLabel()->getString(), "3-3");

    user->getUserFormationData()->loadAllFromServerData(
        engine::Array::createWith(
            {slotArray(1, 1, 5, 100, 150, 10, 20), slotArray(2, 1, 6, 50, 60, 1, 2), slotArray(1, 2, 7, 9, 9, 40, 55)}),
        0);
    // Reads the player's data again; these bars were built before any slot was loaded.
    attack->setData();
    defence->setData();
    // Attack adds up formation 1: 100 + 50 + 7 = 157 and 150 + 60 + 7 = 217. The 9s belong to
    // formation 2 and are left out.
    EXPECT_EQ(attack->getValueLabel()->getString(), "157-217");
    // Defence uses formation 2 instead: 40 + 3 = 43 and 55 + 3 = 58. The defence values in the
    // formation 1 slots do not count.
    EXPECT_EQ(defence->getValueLabel()->getString(), "43-58");
    // refresh changes the range shown, not the caption.
    attack->refresh(2);
    EXPECT_EQ(attack->getValueLabel()->getString(), "43-58");

    const std::vector<WQImage*> parts = imagesOf(defence);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_TRUE(shows(parts[0], "diban_zhandouli.png"));
    EXPECT_TRUE(shows(parts[1], "label_formdef.png"));
    EXPECT_TRUE(shows(parts[2], "fangyu_icon.png"));
    EXPECT_FLOAT_EQ(parts[1]->getxas3(), 5);
    EXPECT_FLOAT_EQ(parts[1]->getyas3(), 9);
    EXPECT_FLOAT_EQ(parts[2]->getxas3(), 114);
    EXPECT_FLOAT_EQ(parts[2]->getyas3(), 4);
    EXPECT_FLOAT_EQ(defence->getValueLabel()->getxas3(), 155);
    EXPECT_FLOAT_EQ(defence->getValueLabel()->getyas3(), 15);

    // The global is cleared before the player is released, so it does not point at a destroyed
    // object when later code looks at it.
    GlobalData::user = nullptr;
    user->release();
}

TEST_F(ValueWidgetsTest, ResourceIconsByType) {
    // The table shows the fallback as well: 7 and -1 get the same coin picture as type 1, so a
    // type without its own icon still shows one.
    const std::pair<int, const char*> cases[] = {
        {2, "yuanbao_icon.png"},    {3, "tili_icon.png"},     {31, "jingyan_icon.png"}, {32, "zhanli_icon.png"},
        {33, "shengwang_icon.png"}, {1, "tongqian_icon.png"}, {7, "tongqian_icon.png"}, {-1, "tongqian_icon.png"},
    };
    for (const auto& [type, frame] : cases) {
        SCOPED_TRACE(type);
        ResLabel* label = ResLabel::create(type, 20);
        EXPECT_TRUE(shows(label->getIcon(), frame));
        WQLabel* amount = label->getAmountLabel();
        EXPECT_EQ(amount->getString(), "0");
        // The amount starts 2 points after the 36-wide icon.
        EXPECT_FLOAT_EQ(amount->getxas3(), 36 + 2);
        EXPECT_FLOAT_EQ(amount->getyas3(), 0);
        EXPECT_FLOAT_EQ(amount->getBoxWidth(), 150);
        EXPECT_FLOAT_EQ(amount->getBoxHeight(), 36);
    }
    ResLabel* label = ResLabel::create(2, 24);
    // The size drawn is not the size asked for: 24 comes out as 22.
    EXPECT_EQ(label->getAmountLabel()->getRenderedFontSize(), 22);
    label->setText(12345);
    EXPECT_EQ(label->getAmountLabel()->getString(), "12345");
    label->setText("1.2k", true);
    EXPECT_EQ(label->getAmountLabel()->getString(), "1.2k");
    label->setTextColor(0xff0000u);
    EXPECT_EQ(label->getAmountLabel()->getColor(), (Color3B{255, 0, 0}));
}

TEST_F(ValueWidgetsTest, CaptionedValueLinesUpAfterTheIcon) {
    SingleInfoBar* bar = SingleInfoBar::create();
    bar->setValue("early");  // before initshow: nothing to change
    struct Case {
        std::string icon;
        float captionX;
    };
    // The 36-wide icon pushes the texts 36 + 5 to the right.
    for (const Case& c : {Case{"", 0}, Case{"yuanbao_icon", 41}}) {
        SCOPED_TRACE(c.icon);
        // Runs twice on the same bar. Two labels after the second round mean that the first
        // caption and value were removed. The icon name is passed without its extension.
        bar->initshow("Level", "32", c.icon);
        ASSERT_EQ(labelsOf(bar).size(), 2u) << "initshow replaces the line";
        EXPECT_EQ(bar->getIcon() != nullptr, !c.icon.empty());
        if (bar->getIcon()) {
            // The icon is 36 high in a line of 30, so centring gives (30 - 36) / 2 = -3 and it
            // sticks out above and below.
            EXPECT_FLOAT_EQ(bar->getIcon()->getyas3(), -3) << "centred in 30";
        }
        EXPECT_FLOAT_EQ(bar->getCaptionLabel()->getxas3(), c.captionX);
        // The value keeps a fixed distance of 145 from the caption, so the icon moves both: the
        // value stands at 145 without an icon and at 186 with one.
        EXPECT_FLOAT_EQ(bar->getValueLabel()->getxas3(), c.captionX + 145);
        EXPECT_EQ(bar->getCaptionLabel()->getString(), "Level");
        EXPECT_EQ(bar->getValueLabel()->getString(), "32");
        EXPECT_EQ(bar->getValueLabel()->getColor(), TFM::BLACK_TEXT_COLOR);
    }
    bar->setValue("33");
    EXPECT_EQ(bar->getValueLabel()->getString(), "33");
    bar->clear();
    EXPECT_TRUE(bar->getChildren().empty());
    // After clear the labels are gone, so setValue must not use the ones it had before.
    bar->setValue("34");
}

TEST_F(ValueWidgetsTest, NamePlateShowsTheFactionOnlyForHeroes) {
    InfoNameBar* plate = InfoNameBar::create();
    plate->setInfo(1, "Li Bai", 2);
    EXPECT_EQ(plate->getGroupBadge(), nullptr);
    EXPECT_EQ(imagesOf(plate).size(), 1u);
    // The group is stored even though this plate shows no badge. The hero plate built next takes
    // its badge from this 3.
    plate->setGroup(3);
    EXPECT_EQ(plate->getGroupBadge(), nullptr) << "only a hero plate shows a badge";
    EXPECT_EQ(plate->getGroup(), 3);

    plate->setInfo(InfoNameBar::kHeroKind, "Guan Yu", 2);
    ASSERT_EQ(labelsOf(plate).size(), 1u) << "a second setInfo replaces the plate";
    EXPECT_EQ(plate->getNameLabel()->getString(), "Guan Yu");
    EXPECT_FLOAT_EQ(plate->getNameLabel()->getxas3(), 108);
    EXPECT_FLOAT_EQ(plate->getNameLabel()->getyas3(), 17);
    ASSERT_NE(plate->getGroupBadge(), nullptr);
    EXPECT_TRUE(shows(plate->getGroupBadge(), "shu.png"));
    EXPECT_FLOAT_EQ(plate->getGroupBadge()->getxas3(), 53);
    EXPECT_FLOAT_EQ(plate->getGroupBadge()->getyas3(), 13);
    plate->setGroup(9);
    EXPECT_TRUE(shows(plate->getGroupBadge(), "qun.png"));
    // The badge for group 9 replaces the earlier one. Adding it on top would make four pictures.
    EXPECT_EQ(imagesOf(plate).size(), 3u) << "background, faction backdrop, one badge";
}

TEST_F(ValueWidgetsTest, IconSlotsFrameByQualityAndCentreOtherSizes) {
    struct Case {
        int quality;
        std::string overrideImage;
        std::string frame, picture;
        float x, y;
    };
    // Better quality means a lower frame number in these cases, but not by a fixed difference: 0
    // gives 6, 1 gives 5, and 4 gives 1 where 6 - 4 would be 2. An override name wins over the
    // icon name passed first.
    const Case cases[] = {
        {0, "", "hero_icon_bg_6.png", "ctltest_icon.png", 0, 0},
        {1, "ctltest_icon_small", "hero_icon_bg_5.png", "ctltest_icon_small.png", 5, 5},
        {4, "ctltest_icon", "hero_icon_bg_1.png", "ctltest_icon.png", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        ImageSlot* slot = ImageSlot::create("ctltest_icon", c.quality, c.overrideImage);
        EXPECT_TRUE(shows(slot->getFrame(), c.frame));
        // The frame is drawn above the picture, so its border covers the picture's edge.
        EXPECT_EQ(slot->getFrame()->getZOrder(), 1);
        ASSERT_NE(slot->getPicture(), nullptr);
        EXPECT_TRUE(shows(slot->getPicture(), c.picture));
        EXPECT_EQ(slot->getPicture()->getZOrder(), 0);
        EXPECT_FLOAT_EQ(slot->getPicture()->getxas3(), c.x);
        EXPECT_FLOAT_EQ(slot->getPicture()->getyas3(), c.y);
        EXPECT_EQ(slot->getRealSize(), (Size{95, 95}));  // the frame's size
    }
    LogCapture quiet;
    // A missing icon leaves the slot without a picture but keeps the frame, so callers must expect
    // getPicture() to be null.
    ImageSlot* missing = ImageSlot::create("no_such_icon", 0);
    EXPECT_EQ(missing->getPicture(), nullptr);
    EXPECT_NE(missing->getFrame(), nullptr);
}

/// Counts the completion calls of a bar and keeps the objects handed over.
class Completion : public engine::Object {
public:
    void onDone(engine::Object* object) {
        ++calls;
        // Only the pointer is kept, without a reference, as it serves just to compare which object
        // arrived.
        handed = object;
    }
    int calls = 0;
    engine::Object* handed = nullptr;
};

class ProgressBarTest : public ValueWidgetsTest {
protected:
    void SetUp() override {
        ValueWidgetsTest::SetUp();
        // The fixture owns this reference until TearDown. The bar gets the object only as a
        // callback target, and a target that has gone is dropped, so it has to live as long as the
        // test.
        done = new Completion();
        bar = ProgressBar::create("ctltest_bar_fill", "ctltest_bar_bg", "ctltest_bar_front");
        scene->addChild(bar);
    }
    void TearDown() override {
        engine::safeRelease(done);
        ValueWidgetsTest::TearDown();
    }
    // The defaults give a jump: no duration, no animation, no extra passes. The bar then shows the
    // value and calls back within the call itself.
    void refresh(float current, float maximum, float duration = 0, bool animated = false, int passes = 0,
                 engine::Object* object = nullptr) {
        bar->refresh(current, maximum, done, engine::callfuncO(&Completion::onDone), duration, object, animated,
                     passes);
    }
    // Moves the engine's clock forward by hand, so a tween of a second is over without waiting for
    // it.
    static void advance(double seconds) { engine::Director::getInstance()->advance(seconds); }

    Completion* done = nullptr;
    ProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, LayersAndHitArea) {
    ASSERT_NE(bar->getFill(), nullptr);
    EXPECT_EQ(bar->getFill()->getZOrder(), 1);
    // A midpoint at x 0 fixes the left edge, and a change rate of (1, 0) lets only the width vary.
    // The fill therefore grows from left to right at full height.
    EXPECT_EQ(bar->getFill()->getMidpoint(), (engine::Point{0, 1}));
    EXPECT_EQ(bar->getFill()->getBarChangeRate(), (engine::Point{1, 0}));
    // The fill is placed by its centre. For a bar of 300 x 30 at the top left that is 150 across
    // and 15 below the top.
    EXPECT_EQ(bar->getFill()->getPosition(), (engine::Point{150, 960 - 15})) << "top-left at (0, 0)";
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    EXPECT_EQ(bar->getRealSize(), (Size{300, 30}));
    const std::vector<WQImage*> pictures = imagesOf(bar);
    // The fill is not a WQImage, so only background and front are found. By z-order the layers are
    // background 0, fill 1, front 2 and text 3, which keeps the text readable above the front.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_TRUE(shows(pictures[0], "ctltest_bar_bg.png"));
    EXPECT_EQ(pictures[0]->getZOrder(), 0);
    EXPECT_TRUE(shows(pictures[1], "ctltest_bar_front.png"));
    EXPECT_EQ(pictures[1]->getZOrder(), 2);

    EXPECT_EQ(bar->getLabel(), nullptr);
    bar->setLabel("12/30");
    ASSERT_NE(bar->getLabel(), nullptr);
    EXPECT_EQ(bar->getLabel()->getZOrder(), 3);
    EXPECT_FLOAT_EQ(bar->getLabel()->getBoxWidth(), 300);
    EXPECT_TRUE(bar->getLabel()->isOutlined());
    WQLabel* label = bar->getLabel();
    // A second text goes into the existing label, so a pointer taken earlier stays valid.
    bar->setLabel("13/30");
    EXPECT_EQ(bar->getLabel(), label);
    EXPECT_EQ(label->getString(), "13/30");

    ProgressBar* bare = ProgressBar::create("ctltest_bar_fill", "ctltest_bar_bg");
    EXPECT_EQ(imagesOf(bare).size(), 1u) << "no front";
}

TEST_F(ProgressBarTest, ShareOfTheMaximumWithinTheBar) {
    struct Case {
        float current, maximum, percent;
    };
    const Case cases[] = {
        {0, 100, 0},
        {100, 100, 100},
        {50, 200, 25},
        {150, 100, 100},
        {-5, 100, 0},
        // A maximum of 0 or less gives an empty bar, not a division by zero.
        {5, 0, 0},
        {0, 0, 0},
        {5, -10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.maximum));
        // The counter runs on through all cases, so each one is measured against its own starting
        // value.
        const int before = done->calls;
        refresh(c.current, c.maximum);
        EXPECT_FLOAT_EQ(bar->getPercentage(), c.percent);
        // Only the percentage is limited. For 150 of 100 the fill stops at 100 while the stored
        // value stays 150.
        EXPECT_FLOAT_EQ(bar->getCurrentValue(), c.current);
        EXPECT_FLOAT_EQ(bar->getMaxValue(), c.maximum);
        EXPECT_EQ(done->calls, before + 1) << "called back at once";
    }
    // Animated towards a zero maximum ends empty too.
    refresh(100, 100);
    refresh(3, 0, 0.5f, true);
    advance(1.0);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
}

TEST_F(ProgressBarTest, FullPassesFillTheBarBeforeRunningToTheValue) {
    auto* token = engine::Integer::create(7);
    refresh(50, 100, 0.5f, true, 2, token);
    EXPECT_EQ(done->calls, 0);
    EXPECT_TRUE(bar->isTweening());
    struct Sample {
        double at;  // seconds since the refresh
        float percent;
    };
    // 0 -> 100, 0 -> 100, 0 -> 50, half a second each (sampled off the pass boundaries).
    const Sample samples[] = {{0.4, 80}, {0.6, 20}, {0.9, 80}, {1.1, 10}, {1.35, 35}};
    double now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        // The samples are times since the refresh, while advance takes a step, so the time already
        // passed is subtracted.
        advance(s.at - now);
        now = s.at;
        EXPECT_NEAR(bar->getPercentage(), s.percent, 10);
        EXPECT_EQ(done->calls, 0);
    }
    // The three passes end at 1.5 seconds; this step goes to 1.85, past the end.
    advance(0.5);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50);
    EXPECT_EQ(done->calls, 1) << "once, at the very end";
    EXPECT_EQ(done->handed, token);
    EXPECT_FALSE(bar->isTweening());
    advance(2.0);
    EXPECT_EQ(done->calls, 1);

    // The same pair again: no movement, an immediate call.
    refresh(50, 100, 0.5f, true, 2);
    EXPECT_EQ(done->calls, 2);
    EXPECT_FALSE(bar->isTweening());
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50);
}

TEST_F(ProgressBarTest, ANewTweenStartsFromWhereTheFillIs) {
    refresh(100, 100, 1.0f, true);
    advance(0.5);
    const float midway = bar->getPercentage();
    EXPECT_NEAR(midway, 50, 5);
    // The second tween replaces the first at about 50. After 0.1 seconds it is near 47; a restart
    // from 0 or from 100 would break one of the two limits checked below.
    refresh(20, 100, 1.0f, true);
    advance(0.1);
    EXPECT_LT(bar->getPercentage(), midway) << "runs down from the present fill";
    EXPECT_GT(bar->getPercentage(), 20);
    advance(1.0);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 20);
    EXPECT_EQ(done->calls, 1) << "the replaced tween never calls back";
}

TEST_F(ProgressBarTest, ACallbackWhoseTargetIsGoneIsDropped) {
    auto* gone = new Completion();
    // Calls the bar directly because the helper always passes the fixture's own target. This
    // target is destroyed while the tween is still running, and the fill must reach its value all
    // the same.
    bar->refresh(10, 100, gone, engine::callfuncO(&Completion::onDone), 0.3f, nullptr, true, 0);
    gone->release();
    advance(1.0);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 10);
}

/// Places a widget layer at as3 (x, y) on the screen.
template <class T>
T* place(engine::Node* parent, T* widget, float x, float y) {
    widget->setxas3(x);
    widget->setyas3(y);
    parent->addChild(widget);
    // Hands the widget back with its own type, so a caller can go straight on with its setters.
    return widget;
}

TEST_F(ValueWidgetsTest, ScreenOfValueWidgets) {
    scene->addChild(engine::LayerColor::create({46, 52, 64, 255}));
    auto* user = new UserData();
    // Has to be set before the formation bars below are built, because they read the player while
    // being created. Here they show 107-157 for attack and 43-58 for defence.
    GlobalData::user = user;
    user->getUserZhuJiaoData()->loadFromServerData(testing_support::ints({0, 10, 0, 0, 0, 7, 3, 0, 100, 0}));
    user->getUserFormationData()->loadAllFromServerData(
        engine::Array::createWith({slotArray(1, 1, 5, 100, 150, 10, 20), slotArray(1, 2, 7, 9, 9, 40, 55)}), 0);

    // Digit numbers, one style a row (the first digit centred on its origin).
    const std::pair<const char*, const char*> numbers[] = {{ArtNumberLabel::RED_NUM, "12/30"},
                                                           {ArtNumberLabel::YELLOW_NUM, "~5"},
                                                           {ArtNumberLabel::GRAY_NUM, "1234567890"},
                                                           {ArtNumberLabel::CHS_NUM, "[tqd_243]"}};
    float y = 20;
    for (const auto& [style, text] : numbers) {
        ArtNumberLabel* number = place(scene, ArtNumberLabel::create(), 60, y);
        number->_init(style, text);
        y += 46;
    }

    // Attack and defence values.
    const int kinds[][2] = {{1, 1}, {3, 2}, {6, 1}, {8, 2}};
    y = 20;
    // The expected texts start with 120-180, 120% and 180. The last bar alone uses the large form,
    // through kind == 8.
    for (const auto& [kind, mode] : kinds) {
        BattleNumberBar* value = place(scene, BattleNumberBar::create(), 380, y);
        value->setData(kind, mode, 120, 180, kind == 8);
        y += 46;
    }

    place(scene, FormPowerBar::create(1), 20, 210);
    place(scene, FormPowerBar::create(2), 20, 270);

    const int types[] = {2, 3, 32, 1};
    float x = 20;
    for (int type : types) {
        ResLabel* amount = place(scene, ResLabel::create(type, 22), x, 340);
        amount->setText(type * 1250);
        x += 150;
    }

    // The captioned values are dark text for the light panels they sit on.
    engine::LayerColor* panel = engine::LayerColor::create({222, 204, 170, 255}, 620, 40);
    // Layers are placed by their bottom edge in engine coordinates. The panel therefore covers as3
    // y 395 to 435, around the two lines placed at 400.
    panel->setPosition(10, 960 - 435);
    scene->addChild(panel);
    SingleInfoBar* line = place(scene, SingleInfoBar::create(), 20, 400);
    line->initshow("Level", "32", "jingyan_icon");
    SingleInfoBar* plain = place(scene, SingleInfoBar::create(), 330, 400);
    plain->initshow("Reputation", "1200");

    place(scene, InfoNameBar::create(), 20, 450)->setInfo(InfoNameBar::kHeroKind, "Guan Yu", 2);
    place(scene, InfoNameBar::create(), 20, 530)->setInfo(1, "Li Bai", 0);

    place(scene, ImageSlot::create("ctltest_icon", 0), 420, 460);
    place(scene, ImageSlot::create("ctltest_icon", 1, "ctltest_icon_small"), 520, 460);
    place(scene, ImageSlot::create("ctltest_icon", 2), 420, 560);

    // The last pair has a maximum of 0: its bar must look as empty as the one above it while the
    // text still reads "30/0".
    const float bars[][2] = {{50, 100}, {100, 100}, {0, 100}, {30, 0}};
    y = 660;
    for (const auto& [current, maximum] : bars) {
        ProgressBar* bar = place(scene, ProgressBar::create("ctltest_bar_fill", "ctltest_bar_bg"), 20, y);
        bar->refresh(current, maximum);
        bar->setLabel(std::to_string(static_cast<int>(current)) + "/" + std::to_string(static_cast<int>(maximum)));
        y += 50;
    }

    widget_test::WidgetSceneTest::saveScreen("value_widgets");
    GlobalData::user = nullptr;
    user->release();
}

}  // namespace
