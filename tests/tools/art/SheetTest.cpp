// The placeholder pictures the art generator draws: captions that fit, boards that keep their
// middle clear, pressed looks that differ from their buttons.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/FontCache.h"
#include "tools/art/Sheet.h"

using artgen::Box;
using artgen::Frame;
using artgen::FrameKind;
using artgen::FramePlacement;

namespace {

// Signed ints, so that a difference of two channels can go below zero before std::abs is applied.
struct Rgba {
    int r, g, b, a;
};

// Holds the latest drawing in m_surface. draw() replaces it, while at(), inkIn() and brightness()
// read it, so a test has to draw first and must take its readings before it draws again.
class SheetTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
    // The font cache is emptied before TTF_Quit, because fonts must not outlive the library.
    void TearDown() override {
        if (m_surface) SDL_FreeSurface(m_surface);
        engine::FontCache::getInstance()->purge();
        TTF_Quit();
    }

    // Draws `frame` at (kAround, kAround) of a transparent surface with room around it.
    bool draw(Frame& frame) {
        if (m_surface) SDL_FreeSurface(m_surface);
        // The spare 8 pixels on each side make drawing beyond the frame visible: a 16 x 16 frame
        // gets a 32 x 32 surface.
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, frame.width + 2 * kAround, frame.height + 2 * kAround, 32,
                                                   SDL_PIXELFORMAT_ARGB8888);
        // Zero is fully transparent in this format, so a pixel with alpha was put there by the
        // drawing.
        SDL_FillRect(m_surface, nullptr, 0);
        // The position is written into the caller's frame, which is why draw() takes it by
        // non-const reference.
        frame.x = kAround;
        frame.y = kAround;
        return artgen::drawFrame(m_surface, frame);
    }
    // A pixel of the last drawing, in the frame's own coordinates.
    [[nodiscard]] Rgba at(int x, int y) const {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        // pitch counts bytes, so the row is found through a byte pointer before it is read as
        // 32-bit pixels. Coordinates may run from -8 to the frame's size plus 7; beyond that the
        // read leaves the surface.
        const auto* row = static_cast<const Uint8*>(m_surface->pixels) + (y + kAround) * m_surface->pitch;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x + kAround], m_surface->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }
    // Pixels of `box` far from `colour` (writing on a flat fill).
    [[nodiscard]] int inkIn(const Box& box, SDL_Color colour) const {
        int ink = 0;
        for (int y = box.y; y < box.y + box.height; ++y)
            for (int x = box.x; x < box.x + box.width; ++x) {
                const Rgba p = at(x, y);
                // Adds the distances of the three colour channels and ignores alpha. On the test
                // colour (21, 101, 192) white is 234 + 154 + 63 = 451 away and counts as ink,
                // while a shade 30 off in each channel makes exactly 90 and does not.
                ink += std::abs(p.r - colour.r) + std::abs(p.g - colour.g) + std::abs(p.b - colour.b) > 90;
            }
        return ink;
    }
    [[nodiscard]] double brightness(const Frame& f) const {
        double sum = 0;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const Rgba p = at(x, y);
                // Weighted by alpha, so transparent pixels add nothing: opaque white gives 765,
                // white at alpha 128 gives 384.
                sum += (p.r + p.g + p.b) * p.a / 255.0;
            }
        // The divisor is the whole frame area, transparent corners included, so compare only
        // frames of the same size and shape.
        return sum / (f.width * f.height);
    }

    static constexpr int kAround = 8;
    SDL_Surface* m_surface = nullptr;
};

// Builds a frame in one fixed colour, which the tests hand back to inkIn() as the fill to compare
// with. The position is left for draw() to set.
Frame frame(const char* name, int w, int h, FrameKind kind, const char* caption = "") {
    Frame f;
    f.name = name;
    f.width = w;
    f.height = h;
    f.color = {0x15, 0x65, 0xc0, 255};
    f.kind = kind;
    f.caption = caption;
    return f;
}

// Shared edges count as inside.
bool inside(const Box& inner, const Box& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Each row gives the smallest acceptable point size and the exact number of lines: "Change
// Password" has to wrap into two lines and still reach 14 points.
TEST_F(SheetTest, ACaptionIsDrawnLargeAndFitsItsFrameClearOfTheName) {
    struct Case {
        Frame f;
        int atLeast;  // points
        int lines;
    };
    const Case cases[] = {
        {frame("btnlogin_up.png", 160, 72, FrameKind::Button, "Sign In"), 20, 1},
        {frame("btnchk_up.png", 160, 72, FrameKind::Button, "Change Password"), 14, 2},
        {frame("label_login.png", 220, 56, FrameKind::Icon, "Sign In"), 20, 1},
        {frame("login_img.png", 300, 56, FrameKind::Icon, "Touch the screen to enter"), 16, 1},
        {frame("bodysel_random_1.png", 64, 64, FrameKind::Button, "Random"), artgen::kCaptionMinSize, 1},
        {frame("btn_fanhui.png", 80, 80, FrameKind::Button, "Back"), 16, 1},
    };
    // Copied by value because the table is const and draw() writes into the frame.
    for (Case c : cases) {
        SCOPED_TRACE(c.f.name);
        FramePlacement place;
        ASSERT_TRUE(artgen::placeWriting(c.f, place));
        EXPECT_GE(place.layout.size, c.atLeast);
        EXPECT_EQ(static_cast<int>(place.layout.lines.size()), c.lines);
        // The frame less its margin on all four sides, so a caption that reaches into the margin
        // fails as well.
        const Box frameBox{place.margin, place.margin, c.f.width - 2 * place.margin, c.f.height - 2 * place.margin};
        EXPECT_TRUE(inside(place.caption, frameBox)) << "clipped or on the edge";
        EXPECT_FALSE(place.caption.overlaps(place.name)) << "over the name";
        // Centred across; the name only moves it down.
        EXPECT_LE(std::abs(place.caption.x * 2 + place.caption.width - c.f.width), 1);
        ASSERT_TRUE(draw(c.f));
        // More than a twentieth of the caption box has to be ink: a box of 100 x 20 needs over 100
        // such pixels.
        EXPECT_GT(inkIn(place.caption, c.f.color), place.caption.width * place.caption.height / 20)
            << "the words are drawn where they were placed";
    }
}

// Both steps have to refuse the frame, so a caller that draws without placing first still learns
// that the words do not fit.
TEST_F(SheetTest, ACaptionThatCannotFitFailsInsteadOfBeingCut) {
    Frame f = frame("btnreg_up.png", 120, 40, FrameKind::Button, "Register a brand new account on this server now");
    FramePlacement place;
    EXPECT_FALSE(artgen::placeWriting(f, place));
    EXPECT_FALSE(draw(f));
}

TEST_F(SheetTest, BoardsWriteOnlyTheirNameInACorner) {
    for (FrameKind kind : {FrameKind::Panel, FrameKind::Background}) {
        Frame f = frame("loginui.png", 560, 660, kind);
        SCOPED_TRACE(kind == FrameKind::Panel ? "panel" : "background");
        FramePlacement place;
        ASSERT_TRUE(artgen::placeWriting(f, place));
        ASSERT_FALSE(place.name.empty());
        ASSERT_TRUE(draw(f));
        // Looks 20 pixels in from each side, here a 520 x 620 area, which leaves out the edges and
        // the name in its corner.
        EXPECT_EQ(inkIn({20, 20, f.width - 40, f.height - 40}, f.color), 0) << "nothing in the middle";
        EXPECT_GT(inkIn(place.name, f.color), 10) << "the name in its corner";
        // The name has to start near the left edge and lie near the top or the bottom, so either
        // left corner will do.
        EXPECT_TRUE(place.name.x < 10 && (place.name.y < 10 || place.name.y + place.name.height > f.height - 10));
    }
    // Pictures drawn stretched write nothing at all.
    Frame plain = frame("scale_bg_7.png", 164, 44, FrameKind::Plain);
    ASSERT_TRUE(draw(plain));
    EXPECT_EQ(inkIn({4, 4, plain.width - 8, plain.height - 8}, plain.color), 0);
}

// Scans from -8 to 23 on both axes and counts pixels with alpha outside 0 to 15, which is where a
// name wider than the icon would spill.
TEST_F(SheetTest, ANameTooLongForATinyIconStaysInsideIt) {
    Frame f = frame("loaded_heroicon.png", 16, 16, FrameKind::Icon);
    ASSERT_TRUE(draw(f));
    int outside = 0;
    for (int y = -kAround; y < f.height + kAround; ++y)
        for (int x = -kAround; x < f.width + kAround; ++x)
            if (x < 0 || y < 0 || x >= f.width || y >= f.height) outside += at(x, y).a != 0;
    EXPECT_EQ(outside, 0) << "nothing drawn over the neighbouring frames";
}

// The samples are the centre of the 95 x 95 frame, a point 3 pixels in from the left and one on
// the top row.
TEST_F(SheetTest, ARimIsABorderThePictureUnderItShowsThrough) {
    Frame f = frame("hero_icon_bg_4.png", 95, 95, FrameKind::Rim);
    FramePlacement place;
    ASSERT_TRUE(artgen::placeWriting(f, place));
    EXPECT_TRUE(place.name.empty());
    ASSERT_TRUE(draw(f));
    EXPECT_EQ(at(47, 47).a, 0) << "transparent inside";
    EXPECT_EQ(at(3, 47).a, 255) << "the border";
    EXPECT_EQ(at(47, 0).a, 255);
}

TEST_F(SheetTest, APressedButtonIsDarkerAndLitFromBelow) {
    Frame up = frame("btnbind_up.png", 160, 72, FrameKind::Button, "Bind Account");
    Frame down = frame("btnbind_down.png", 160, 72, FrameKind::Pressed, "Bind Account");
    ASSERT_TRUE(draw(up));
    // Measured now, because the next draw() frees this surface.
    const double upLight = brightness(up);
    // Column 80 is the middle of the 160 wide button; rows 3 and 68 lie equally far from its top
    // and bottom edges.
    const Rgba upTop = at(80, 3), upBottom = at(80, 68);
    EXPECT_EQ(at(0, 0).a, 0) << "rounded corners";
    ASSERT_TRUE(draw(down));
    const double downLight = brightness(down);
    const Rgba downTop = at(80, 3), downBottom = at(80, 68);
    // At least 15 percent darker: from 300 the pressed look has to fall below 255.
    EXPECT_LT(downLight, upLight * 0.85);
    EXPECT_GT(upTop.r + upTop.g + upTop.b, upBottom.r + upBottom.g + upBottom.b) << "raised: light above";
    EXPECT_LT(downTop.r + downTop.g + downTop.b, downBottom.r + downBottom.g + downBottom.b) << "sunk: dark above";
}

}  // namespace
