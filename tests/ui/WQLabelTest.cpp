/*
 * Checks WQLabel and the TextFieldManager factories and named styles by reading back the engine
 * Label that each widget wraps. Two fixture helpers carry the tests: one builds a label with
 * default size, box and outline flag, the other brings the text up to date and returns its render
 * counter, so comparing two counts shows whether a call caused a redraw. Expected font sizes are
 * two below the size passed in. Positions assume a stage 960 high, with as3 coordinates measured
 * from the top left and engine coordinates from the bottom left.
 */
#include "ui/WQLabel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/action/Actions.h"
#include "engine/base/Value.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"
#include "ui/TextFieldManager.h"
#include "ui/WQLayer.h"

using engine::Color3B;
using engine::Point;
using engine::TextHAlignment;
using engine::TextVAlignment;
using testing_support::SceneTest;

namespace {

using TFM = TextFieldManager;

class WQLabelTest : public SceneTest {
protected:
    // The box comes last here, though WQLabel::create takes it first, so that most tests can leave
    // it at 200 x 40.
    static WQLabel* make(const std::string& text, int size = 22, bool outlined = false, float w = 200, float h = 40) {
        return WQLabel::create(w, h, text, TFM::DEFAULT_FONT, size, outlined);
    }
    // Text is drawn lazily, so pending work is flushed before the counter is read. Several setters
    // called between two readings therefore add a single render.
    static unsigned renders(WQLabel* label) {
        label->getTextLabel()->renderIfNeeded();
        return label->getTextLabel()->getRenderCount();
    }
};

TEST_F(WQLabelTest, SizesAreNominalAndTheTextRendersTwoPointsSmaller) {
    WQLabel* label = make("Level", 22);
    engine::Label* text = label->getTextLabel();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getFontSize(), 20);
    // The widget reports the reduced size as well, 22 - 2 = 20, not the number given to create.
    EXPECT_EQ(label->getFontSize(), 20);
    EXPECT_EQ(label->getFontName(), TFM::DEFAULT_FONT);
    EXPECT_EQ(text->getColor(), (Color3B{0, 0, 0}));
    EXPECT_EQ(text->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(text->getVerticalAlignment(), TextVAlignment::Center);
    EXPECT_EQ(text->getDimensions(), (engine::Size{200, 40}));

    // This reading includes the first render of the new label, so later differences count only
    // what the setters cause.
    const unsigned before = renders(label);
    label->setfontSize(22);  // the same nominal size: nothing changes
    EXPECT_EQ(renders(label), before);
    // A nominal 24 becomes 22 in the engine label, which is a real change and costs one render.
    label->setfontSize(24);
    EXPECT_EQ(text->getFontSize(), 22);
    EXPECT_EQ(label->getFontSize(), 20);  // the creation value stays
    EXPECT_EQ(renders(label), before + 1);
}

TEST_F(WQLabelTest, TextChangesOnlyWhenItDiffers) {
    WQLabel* label = make("same");
    const unsigned before = renders(label);
    // The same text arrives as a literal, a std::string and an engine::String; none of the three
    // may mark the label for redrawing.
    label->setString("same");
    label->setString(std::string("same"));
    label->setString(engine::String::create("same"));
    EXPECT_EQ(renders(label), before);
    // A null engine::String clears the text instead of leaving "same" in place. The cast names the
    // overload that is meant.
    label->setString(static_cast<const engine::String*>(nullptr));
    EXPECT_EQ(label->getString(), "");
    // The literal 0 has to reach the integer overload. Taken as a null pointer it would give an
    // empty text, as in the step above.
    label->setString(0);
    EXPECT_EQ(label->getString(), "0");
    label->setString(-42);
    EXPECT_EQ(label->getString(), "-42");
    EXPECT_EQ(renders(label), before + 1);  // one render for all of it, at draw time
}

TEST_F(WQLabelTest, TheBoxPlacesAndWrapsTheText) {
    WQLabel* label = make("x", 22, false, 200, 40);
    // For a 200 x 40 box the centre is x = 200 / 2 = 100 and y = 960 - 40 / 2 = 940.
    EXPECT_EQ(label->getPosition(), (Point{100, 940}));  // as3 (0, 0): the box's centre
    label->setxas3(20);
    label->setyas3(100);
    // x = 20 + 100 = 120 and y = 960 - 100 - 20 = 840, because as3 y grows downwards and engine y
    // upwards.
    EXPECT_EQ(label->getPosition(), (Point{120, 840}));

    // A narrow box wraps at spaces; a box of 0 x 0 takes the text's natural size on one line.
    WQLabel* wrapped = make("one two three four five six", 22, false, 90, 200);
    EXPECT_GT(wrapped->getTextLabel()->getLines().size(), 1u);
    // The space at which a line breaks must be dropped, not carried to the start of the next line.
    // Calling front() also relies on no line being empty.
    for (const std::string& line : wrapped->getTextLabel()->getLines()) EXPECT_NE(line.front(), ' ') << line;
    WQLabel* natural = make("one two three four five six", 22, false, 0, 0);
    EXPECT_EQ(natural->getTextLabel()->getLines().size(), 1u);
    // The same words had to wrap at a width of 90, so on a single line they must measure more than
    // that.
    EXPECT_GT(natural->getTextWidth(), 90);
    EXPECT_GT(natural->getTextHeight(), 0);
    // With a fixed box the reported width is the box's 90.
    EXPECT_EQ(wrapped->getTextWidth(), 90);

    // Both alignments start as Center, so reading back Left and Top proves that the setters took
    // effect.
    wrapped->sethAlign(TextHAlignment::Left);
    wrapped->setvAlign(TextVAlignment::Top);
    EXPECT_EQ(wrapped->gethAlign(), TextHAlignment::Left);
    EXPECT_EQ(wrapped->getvAlign(), TextVAlignment::Top);
}

TEST_F(WQLabelTest, StrokesComeFromSetStrokeInfoOrTheOutlineFlag) {
    WQLabel* outlined = make("edge", 22, true);
    EXPECT_EQ(outlined->getTextLabel()->getOutlineWidth(), 1);
    EXPECT_EQ(outlined->getTextLabel()->getOutlineColor(), (Color3B{0, 0, 0}));

    WQLabel* plain = make("plain");
    EXPECT_EQ(plain->getTextLabel()->getOutlineWidth(), 0);
    EXPECT_FALSE(plain->getborder());
    // The colour, the 3 as stroke width and the final true as border flag are checked below;
    // nothing here reads the 7 and 8 back.
    plain->setStrokeInfo({1, 2, 3}, 7, 8, 3, true);
    EXPECT_EQ(plain->getTextLabel()->getOutlineWidth(), 3);
    EXPECT_EQ(plain->getTextLabel()->getOutlineColor(), (Color3B{1, 2, 3}));
    EXPECT_TRUE(plain->getborder());
    // This stays false although the label now has a stroke 3 wide, so isOutlined() cannot be used
    // to ask whether a stroke is present.
    EXPECT_FALSE(plain->isOutlined());

    // Integer colours are read as 0xRRGGBB, so 0xff0000 comes back as {255, 0, 0}.
    WQLabel* red = TFM::createEdgeColorText(100, 30, 24, "9", 0xff0000u, 0x000000u, 3);
    EXPECT_EQ(red->getTextLabel()->getColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(red->getTextLabel()->getOutlineColor(), (Color3B{0, 0, 0}));
    EXPECT_EQ(red->getTextLabel()->getOutlineWidth(), 3);
    EXPECT_EQ(red->getTextLabel()->getFontSize(), 22);
}

TEST_F(WQLabelTest, PresetFactoriesGiveTheGamesLook) {
    // rendered is the engine font size: where a factory is given a size it is two less, as with 18
    // giving 16 and 30 giving 28. The factories called without a size render at 18.
    struct Case {
        const char* what;
        WQLabel* label;
        int rendered;
        Color3B color;
        // The border flag and the stroke are separate: the "common" case has the flag set with an
        // outline width of 0.
        bool border;
        int outline;
        Color3B outlineColor;
    };
    const Case cases[] = {
        {"common",
         TFM::createCommonText(100, 30, "a", TFM::ENG_FONT, 18, TFM::COMMON_TEXT_COLOR),
         16,
         TFM::COMMON_TEXT_COLOR,
         true,
         0,
         {0, 0, 0}},
        {"yellow", TFM::createCommonYellowText(100, 30, "a"), 18, {255, 238, 134}, false, 0, {0, 0, 0}},
        {"edge yellow", TFM::createEdgeYellowText(100, 30, "a"), 18, {255, 238, 134}, true, 2, TFM::BLACK_TEXT_COLOR},
        {"gray", TFM::createGrayCommonText(100, 30, "a"), 18, TFM::GRAY_COMMON_TEXT_COLOR, false, 0, {0, 0, 0}},
        {"edge common", TFM::createEdgeCommonText(100, 30, "a"), 18, {61, 187, 202}, true, 2, TFM::BLACK_TEXT_COLOR},
        {"edge colour", TFM::createEdgeColorText(100, 30, 30, "a", TFM::GREEN_TEXT_COLOR, TFM::WHITE_TEXT_COLOR, 1), 28,
         TFM::GREEN_TEXT_COLOR, true, 1, TFM::WHITE_TEXT_COLOR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Label* text = c.label->getTextLabel();
        EXPECT_EQ(text->getFontSize(), c.rendered);
        EXPECT_EQ(text->getColor(), c.color);
        EXPECT_EQ(c.label->getborder(), c.border);
        EXPECT_EQ(text->getOutlineWidth(), c.outline);
        // Without a stroke the outline colour in the table is only filler, so it is not compared.
        if (c.outline) {
            EXPECT_EQ(text->getOutlineColor(), c.outlineColor);
        }
        EXPECT_FALSE(c.label->isOutlined());
        EXPECT_EQ(c.label->getxas3(), 0);
        EXPECT_EQ(c.label->getyas3(), 0);
    }
}

TEST_F(WQLabelTest, NamedStyles) {
    struct Case {
        const char* style;
        int rendered;
        Color3B color;
        int outline;
        Color3B outlineColor;
    };
    const Case cases[] = {
        {"poptitle", 30, TFM::WHITE_TEXT_COLOR, 1, TFM::BLACK_TEXT_COLOR},
        {"poptext", 22, TFM::BLACK_TEXT_COLOR, 0, {}},
        {"inputtext", 24, TFM::WHITE_TEXT_COLOR, 0, {}},
        {"subpaneltitle", 28, TFM::WHITE_TEXT_COLOR, 2, TFM::BLACK_TEXT_COLOR},
        {"subpanelhighlight", 24, TFM::WHITE_TEXT_COLOR, 2, TFM::BLACK_TEXT_COLOR},
        {"subpanelhighlightsmall", 22, TFM::WHITE_TEXT_COLOR, 2, TFM::BLACK_TEXT_COLOR},
        {"midtitletext", 24, TFM::BLACK_TEXT_COLOR, 2, TFM::WHITE_TEXT_COLOR},
        {"titletext", 22, TFM::BLACK_TEXT_COLOR, 2, TFM::WHITE_TEXT_COLOR},
        // Names are compared exactly; anything else leaves the label as it was.
        {"PopTitle", 18, TFM::GRAY_TEXT_COLOR, 0, {}},
        {"", 18, TFM::GRAY_TEXT_COLOR, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Each case starts gray, rendered at 18 and without a stroke, so a name that is not
        // recognised shows up as these values staying put.
        WQLabel* label = WQLabel::create(100, 30, "a", TFM::DEFAULT_FONT, 20, TFM::GRAY_TEXT_COLOR, false, false);
        // This works only while no listed style renders at 18, the size a fresh label starts with.
        // A new table entry with that size would need a flag of its own.
        const bool listed = c.rendered != 18;  // every listed style changes the size
        EXPECT_EQ(TFM::initTextStyle(label, c.style), listed);
        EXPECT_EQ(label->getTextLabel()->getFontSize(), c.rendered);
        EXPECT_EQ(label->getTextLabel()->getColor(), c.color);
        EXPECT_EQ(label->getTextLabel()->getOutlineWidth(), c.outline);
        if (c.outline) {
            EXPECT_EQ(label->getTextLabel()->getOutlineColor(), c.outlineColor);
        }
    }
    // A null label is refused with false even when the style name is a known one.
    EXPECT_FALSE(TFM::initTextStyle(nullptr, "poptitle"));
}

TEST_F(WQLabelTest, LabelsDoNotFadeWithTheirPanelAndOutlinedTextStaysOpaque) {
    engine::Scene* scene = runScene();
    WQLayer* panel = WQLayer::create();
    WQLabel* plain = make("plain");
    WQLabel* outlined = make("outlined", 22, true);
    panel->addChild(plain);
    panel->addChild(outlined);
    scene->addChild(panel);

    panel->setalpha(0.2f);
    // Both texts remain at 255 under a panel at alpha 0.2, because a parent's opacity does not
    // reach them.
    EXPECT_EQ(plain->getTextLabel()->getDisplayedOpacity(), 255);
    EXPECT_EQ(outlined->getTextLabel()->getDisplayedOpacity(), 255);

    // 0.5 x 255 = 127.5 is cut to 127. The plain label hands that on to its text; the outlined one
    // stores it on itself while its text stays at 255.
    plain->setalpha(0.5f);
    outlined->setalpha(0.5f);
    EXPECT_EQ(plain->getOpacity(), 127);
    EXPECT_EQ(plain->getTextLabel()->getDisplayedOpacity(), 127);
    EXPECT_EQ(outlined->getOpacity(), 127);
    EXPECT_EQ(outlined->getTextLabel()->getDisplayedOpacity(), 255);
    // The alpha is worked out from the stored byte, so 0.5 comes back as 127 / 255, about 0.498.
    EXPECT_FLOAT_EQ(outlined->getalpha(), 127.0f / 255.0f);

    // A fade of an outlined label never renders its text again (the outline is unchanged).
    const unsigned before = renders(outlined);
    outlined->runAction(engine::FadeTo::create(0.5f, 0));
    // One second is advanced for a fade of half a second, so the action has run to its end.
    engine::Director::getInstance()->advance(1.0);
    EXPECT_EQ(outlined->getOpacity(), 0);
    EXPECT_EQ(renders(outlined), before);
    EXPECT_EQ(outlined->getTextLabel()->getDisplayedOpacity(), 255);

    // The anchor likewise: handed to plain text, kept by outlined text.
    plain->setAnchorPoint({0, 0});
    outlined->setAnchorPoint({0, 0});
    EXPECT_EQ(plain->getTextLabel()->getAnchorPoint(), (Point{0, 0}));
    EXPECT_EQ(outlined->getTextLabel()->getAnchorPoint(), (Point{0.5f, 0.5f}));
}

TEST_F(WQLabelTest, ColourChangesOnlyWhenItDiffers) {
    WQLabel* label = make("c", 22, true);
    const unsigned before = renders(label);
    label->setColor(Color3B{0, 0, 0}, true);  // already black
    EXPECT_EQ(renders(label), before);
    label->setColor(0x102030u, true);
    EXPECT_EQ(label->getColor(), (Color3B{0x10, 0x20, 0x30}));
    // The content width and the text box are separate: setwidth moves the first to 77 while the
    // box keeps the 200 given at creation.
    label->setwidth(77);
    EXPECT_EQ(label->getContentSize().width, 77);
    EXPECT_EQ(label->getBoxWidth(), 200);
}

}  // namespace
