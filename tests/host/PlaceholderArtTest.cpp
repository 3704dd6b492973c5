/*
 * Loads four shipped pictures through FileUtils and checks their size, edge, fill and amount of
 * writing by sampling pixels. The helpers read raw bytes, so each picture is converted to RGBA32
 * before they are used on it.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/FileUtils.h"

namespace {

struct Rgb {
    int r, g, b, a;
};

// Needs a surface with four bytes per pixel and coordinates inside it, as nothing is checked here.
// Rows are stepped by pitch, since a row may be padded beyond width * 4.
Rgb at(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Adds up the three colour differences and leaves alpha out. A pixel 20 off in each channel sums
// to 60 and still counts as fill; 61 counts as ink.
int differs(const Rgb& p, const Rgb& fill) {
    return std::abs(p.r - fill.r) + std::abs(p.g - fill.g) + std::abs(p.b - fill.b) > 60;
}

// The loose pictures the root scene shows are generated from assets/art/root.txt by kind:
// buttons are rounded and carry their caption, a picture is a box with its name in the
// middle, a background keeps its middle clear.
TEST(PlaceholderArtTest, LoosePicturesAreDrawnByTheirKind) {
    enum Kind { Button, Picture, Background };
    struct Case {
        const char* path;
        int width, height;
        Rgb fill;
        Kind kind;
    };
    const Case cases[] = {
        {"warnwnd/btn_warn_ok.png", 171, 66, {0x2a, 0x9d, 0x8f, 255}, Button},
        {"warnwnd/btn_warn_cancel.png", 171, 66, {0xe7, 0x6f, 0x51, 255}, Button},
        {"ui/logo.png", 400, 200, {0xc1, 0x12, 0x1f, 255}, Picture},
        {"ui/scene_background.png", 640, 960, {0x2b, 0x2d, 0x42, 255}, Background},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string file = engine::FileUtils::getInstance()->fullPathForFilename(c.path);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << file;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, c.width);
        EXPECT_EQ(s->h, c.height);
        const Rgb corner = at(s, 0, 0);
        if (c.kind == Button) {
            EXPECT_EQ(corner.a, 0) << "rounded corners";
        } else {
            // Four pixels in at half height lies inside the dark edge and left of the centred
            // writing.
            const Rgb fill = at(s, 4, c.height / 2);
            EXPECT_EQ(fill.r, c.fill.r);
            EXPECT_EQ(fill.g, c.fill.g);
            EXPECT_EQ(fill.b, c.fill.b);
            EXPECT_LT(corner.r + corner.g + corner.b, fill.r + fill.g + fill.b) << "a darker edge";
        }
        int ink = 0;  // pixels of writing across the middle
        // Scans the middle half each way; for a 171 by 66 button that is x 42 to 127 and y 16 to
        // 48, clear of the edges.
        for (int y = c.height / 4; y < c.height * 3 / 4; ++y)
            for (int x = c.width / 4; x < c.width * 3 / 4; ++x) ink += differs(at(s, x, y), c.fill);
        if (c.kind == Background)
            EXPECT_EQ(ink, 0) << "nothing written in the middle";
        else
            EXPECT_GT(ink, 20) << "the caption or the name is written on it";
        SDL_FreeSurface(s);
    }
}

}  // namespace
