/*
 * Checks how Label measures, wraps, aligns, clips and renders text, and how FontCache turns a font
 * name into a file. Widths to compare with are measured at run time with the same font, so the
 * wrapping cases do not depend on its metrics. Drawing tests put a label on a black stage and look
 * at the box around the bright pixels. Those labels are centred at y 480 of 960, so their box
 * limits are the same in design and window coordinates.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FontCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

using namespace engine;
using testing_support::SceneTest;

namespace {

using Lines = std::vector<std::string>;

class LabelTest : public SceneTest {
protected:
    // The wrapping cases add 1 to this width so that the measured text just fits.
    static float width(const std::string& text) { return Label::create(text, "Arial", 20)->getContentSize().width; }
    static float lineHeight() { return Label::create("X", "Arial", 20)->getContentSize().height; }

    // Bounding box (window pixels) of the bright pixels of the frame.
    struct Ink {
        // The minimums start huge and the maximums at -1, so the first pixel found replaces all
        // four. A frame without any leaves maxX at -1, which any() reports as false.
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, red = 0, white = 0;
        [[nodiscard]] bool any() const { return maxX >= 0; }
    };
    Ink ink() {
        SDL_Surface* frame = drawFrame();
        Ink found;
        for (int y = 0; y < frame->h; ++y) {
            for (int x = 0; x < frame->w; ++x) {
                const Color4B c = pixel(frame, x, y);
                if (c.r + c.g + c.b < 300) continue;
                found.minX = std::min(found.minX, x);
                found.maxX = std::max(found.maxX, x);
                found.minY = std::min(found.minY, y);
                found.maxY = std::max(found.maxY, y);
                if (c.r > 200 && c.g < 60 && c.b < 60) ++found.red;
                if (c.r > 230 && c.g > 230 && c.b > 230) ++found.white;
            }
        }
        SDL_FreeSurface(frame);
        return found;
    }
    Scene* blackStage() {
        Scene* scene = runScene();
        // Black fails the brightness test in ink, so only the label can be found.
        scene->addChild(LayerColor::create({0, 0, 0, 255}), -1);
        return scene;
    }
};

TEST_F(LabelTest, MeasuresItsNaturalSize) {
    const float h = lineHeight();
    EXPECT_GT(h, 15);
    EXPECT_GT(width("Hello"), width("Hi"));
    EXPECT_EQ(Label::create("Hello\nWorld", "Arial", 20)->getContentSize().height, 2 * h);
    EXPECT_EQ(Label::create("", "Arial", 20)->getContentSize(), (Size{0, 0}));
    // Wide enough for "one two" but not for the third word, so the text takes two lines.
    Label* boxed = Label::create("one two three", "Arial", 20, {width("one two") + 1, 0});
    EXPECT_EQ(boxed->getContentSize(), (Size{width("one two") + 1, 2 * h})) << "a zero height takes the text's";
    Label* fixed = Label::create("one two three", "Arial", 20, {60, 30});
    EXPECT_EQ(fixed->getContentSize(), (Size{60, 30})) << "a full box is the size, the rest is clipped";
    EXPECT_GT(fixed->getLines().size(), 1u);
    Label* bigger = Label::create("Hello", "Arial", 40);
    // Twice the font size should give about twice the width; 1.8 leaves room for the rounding of
    // glyph sizes.
    EXPECT_GT(bigger->getContentSize().width, width("Hello") * 1.8f);
}

TEST_F(LabelTest, WrapsInsideItsBox) {
    struct Case {
        const char* what;
        std::string text;
        float boxWidth;
        Lines expected;
    };
    // The + 1 lets the measured text fit but leaves no room for what follows it. A width of 0
    // turns wrapping off. For mixed text the box takes the wider of the two halves, so that either
    // fits alone but not both together.
    const Case cases[] = {
        {"breaks at a space", "one two three", width("one two") + 1, {"one two", "three"}},
        {"fits on one line", "one two three", width("one two three") + 1, {"one two three"}},
        {"no box: only newlines break", "alpha beta\ngamma", 0, {"alpha beta", "gamma"}},
        {"empty lines stay", "a\n\nb", 0, {"a", "", "b"}},
        {"newlines also break inside a box", "a b\nc", 500, {"a b", "c"}},
        {"spaces at a break vanish", "one     two", width("one") + 1, {"one", "two"}},
        {"a word wider than the box breaks between characters", "abcdefghij", width("abcde") + 1, {"abcde", "fghij"}},
        {"CJK breaks between characters", "中文字符测试", width("中文字") + 1, {"中文字", "符测试"}},
        {"CJK next to Latin", "中文abc", std::max(width("中文"), width("abc")) + 1, {"中文", "abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Label* label = Label::create(c.text, "Arial", 20, {c.boxWidth, 0});
        EXPECT_EQ(label->getLines(), c.expected);
    }
}

TEST_F(LabelTest, RendersOncePerChangeNeverPerFrame) {
    Scene* scene = runScene();
    Label* plain = Label::create("Score 10", "Arial", 24);
    scene->addChild(plain);
    auto* director = Director::getInstance();
    director->stepFrames(10);
    EXPECT_EQ(plain->getRenderCount(), 1u);
    // The same text is no change, and position and opacity are applied when drawing, so the count
    // stays at 1.
    plain->setString("Score 10");
    plain->setPosition(100, 100);
    plain->setOpacity(100);
    plain->setColor({255, 0, 0});  // plain text is tinted when drawn
    director->stepFrames(5);
    EXPECT_EQ(plain->getRenderCount(), 1u);
    // setString only marks the label as changed; the text is rendered at the next frame, by then
    // "Score 12".
    plain->setString("Score 11");
    plain->setString("Score 12");
    director->stepFrames(5);
    EXPECT_EQ(plain->getRenderCount(), 2u) << "two changes in one frame render once";
    plain->enableOutline({0, 0, 0}, 2);
    director->stepFrames(1);
    EXPECT_EQ(plain->getRenderCount(), 3u);
    plain->setColor({0, 255, 0});  // outlined text carries both colours in its texture
    director->stepFrames(3);
    EXPECT_EQ(plain->getRenderCount(), 4u);
}

TEST_F(LabelTest, FontNamesResolveToTheDefaultUnlessAFileExists) {
    auto* fonts = FontCache::getInstance();
    // Clears names resolved by earlier tests, which may have used another asset root.
    fonts->purge();
    const std::string& fallback = fonts->defaultFontPath();
    ASSERT_FALSE(fallback.empty());
    EXPECT_NE(fallback.find("DejaVuSans"), std::string::npos) << fallback;
    EXPECT_EQ(fonts->resolve("Arial"), fallback);
    EXPECT_EQ(fonts->resolve("fonts/Kelurai.ttf"), fallback);

    // A real file at the asset path wins.
    auto* files = FileUtils::getInstance();
    // The asset root is shared state, so it is kept here and put back at the end.
    const std::string oldRoot = files->getAssetRoot();
    const std::string root = writablePath("fontroot");
    std::filesystem::create_directories(root + "/fonts");
    // Copying the fallback gives a real font under the new name; overwriting allows for a file
    // left by an earlier run.
    std::filesystem::copy_file(fallback, root + "/fonts/Kelurai.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    files->setAssetRoot(root);
    // The name was resolved to the fallback above, so the cache is emptied before it is asked
    // again.
    fonts->purge();
    EXPECT_EQ(fonts->resolve("fonts/Kelurai.ttf"), root + "/fonts/Kelurai.ttf");
    EXPECT_GT(Label::create("Hi", "fonts/Kelurai.ttf", 20)->getContentSize().width, 0);
    files->setAssetRoot(oldRoot);
    fonts->purge();
}

TEST_F(LabelTest, AlignsInsideItsBox) {
    Scene* scene = blackStage();
    Label* label = Label::create("Hi", "Arial", 30, {300, 100});  // box x 170..470, y 430..530
    label->setPosition(320, 480);
    scene->addChild(label);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        int minX, maxX;  // where the ink's left edge may be (window pixels)
        int minY, maxY;  // where the ink's top edge may be (window pixels, origin top-left)
    };
    // The ranges bound only the left and top edges of the ink. For right alignment that says just
    // where the text begins, and the check against 470 keeps its end inside the box. The vertical
    // ranges allow for the space a font leaves above its capitals.
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 170, 180, 430, 445},
        {TextHAlignment::Right, TextVAlignment::Top, 420, 470, 430, 445},
        {TextHAlignment::Center, TextVAlignment::Center, 290, 320, 460, 490},
        {TextHAlignment::Left, TextVAlignment::Bottom, 170, 180, 490, 525},
    };
    for (const Case& c : cases) {
        label->setHorizontalAlignment(c.h);
        label->setVerticalAlignment(c.v);
        const Ink found = ink();
        ASSERT_TRUE(found.any());
        EXPECT_GE(found.minX, c.minX);
        EXPECT_LE(found.minX, c.maxX);
        EXPECT_GE(found.minY, c.minY);
        EXPECT_LE(found.minY, c.maxY);
        EXPECT_LE(found.maxX, 470) << "inside the box";
    }
}

TEST_F(LabelTest, OutlineColourAndOpacity) {
    Scene* scene = blackStage();
    Label* label = Label::create("Mm", "Arial", 40);
    label->setPosition(320, 480);
    scene->addChild(label);
    EXPECT_EQ(ink().red, 0);
    label->enableOutline({255, 0, 0}, 3);
    const Ink outlined = ink();
    EXPECT_GT(outlined.red, 20) << "a red edge";
    EXPECT_GT(outlined.white, 50) << "white glyphs inside it";
    // At zero opacity no bright pixel is left on the black stage.
    label->setOpacity(0);
    EXPECT_FALSE(ink().any());
}

TEST_F(LabelTest, ClipsToAFullBox) {
    Scene* scene = blackStage();
    // Four lines of size 30 need far more than 40 points, so a label that did not clip would leave
    // ink outside y 460 to 500.
    Label* label = Label::create("line one\nline two\nline three\nline four", "Arial", 30, {400, 40});
    label->setPosition(320, 480);  // box y 460..500
    scene->addChild(label);
    const Ink found = ink();
    ASSERT_TRUE(found.any());
    EXPECT_GE(found.minY, 460);
    EXPECT_LE(found.maxY, 500);
}

}  // namespace
