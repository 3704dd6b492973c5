/*
 * Packs named frames into one atlas, paints a placeholder picture for each and saves a PNG with a
 * plist of the frame positions. writeSheet drives this: pack must run first, as it sets the frame
 * positions and sheet size that drawFrame and plistFor then use. For each frame, placeWriting
 * measures the texts and settles where they go before a pixel is painted. The checks on names,
 * colours and sizes and the error printer also serve the manifest readers.
 */
#include "tools/art/Sheet.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/platform/FontCache.h"

namespace artgen {

namespace {

// Clear pixels on each side of a frame. Neighbours are thus 4 pixels apart, which keeps texture
// filtering from picking up the next picture's colours.
constexpr int kPadding = 2;
constexpr int kMaxSide = 4096;

// Shelf packing, tallest first, on the narrowest power-of-two width that keeps the sheet
// no taller than twice its width.
bool pack(Sheet& sheet) {
    // Pointers, so that sorting leaves sheet.frames in its own order, which drawing and the plist
    // follow. The vector must not grow while they are in use.
    std::vector<Frame*> byHeight;
    int widest = 0;
    long long area = 0;
    for (Frame& f : sheet.frames) {
        byHeight.push_back(&f);
        widest = std::max(widest, f.width + 2 * kPadding);
        area += static_cast<long long>(f.width + 2 * kPadding) * (f.height + 2 * kPadding);
    }
    // The first frame on a shelf is its tallest, so it sets the height and the later ones waste
    // little. The stable sort keeps frames of equal height in manifest order.
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [](const Frame* a, const Frame* b) { return a->height > b->height; });
    for (int width = 64; width <= kMaxSide; width *= 2) {
        // Skips widths that cannot work: narrower than the widest frame, or too small even at
        // twice that height. A padded area of 20000 skips 64 (64 * 64 * 2 = 8192) and tries 128
        // (32768).
        if (width < widest || static_cast<long long>(width) * width * 2 < area) continue;
        int x = 0, y = 0, shelf = 0;
        for (Frame* f : byHeight) {
            const int w = f->width + 2 * kPadding, h = f->height + 2 * kPadding;
            // Starts a new shelf below the current one. The width is at least that of the widest
            // padded frame, so a frame fits on an empty shelf.
            if (x + w > width) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            // The position is that of the picture itself, inside its padding.
            f->x = x + kPadding;
            f->y = y + kPadding;
            x += w;
            shelf = std::max(shelf, h);
        }
        // y is the top of the last shelf, whose height is still to be added. If the result is too
        // tall, the next width places all frames anew and overwrites these positions.
        const int height = y + shelf;
        if (height <= width * 2 && height <= kMaxSide) {
            sheet.width = width;
            sheet.height = height;
            return true;
        }
    }
    return fail(sheet.name, "frames do not fit in a 4096 x 4096 sheet");
}

// --- drawing --------------------------------------------------------------------------

SDL_Color scaled(SDL_Color c, float k) {
    // Clamped before the cast, so that a factor above 1 cannot push a channel past a byte.
    auto channel = [k](Uint8 v) { return static_cast<Uint8>(std::clamp(v * k, 0.0f, 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}

// Towards white by `t` (0..1).
SDL_Color lighter(SDL_Color c, float t) {
    // With t = 0.35, a channel of 100 becomes 100 + 155 * 0.35, cut to 154.
    auto channel = [t](Uint8 v) { return static_cast<Uint8>(v + (255 - v) * t); };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}

// Gives `a` at t = 0 and `b` at t = 1. The difference is a signed int, so a channel can fall too:
// from 200 to 100 at 0.5 gives 150.
SDL_Color mix(SDL_Color a, SDL_Color b, float t) {
    auto channel = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(x + (y - x) * t); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255};
}

// Brightness from 0 to 255, with green weighing most: pure green gives 149 and pure red 76. With
// the limit of 140 in inkFor, green gets dark writing and red light writing.
int luma(SDL_Color c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

// Dark writing on light colours, light writing on dark ones.
SDL_Color inkFor(SDL_Color c) { return luma(c) > 140 ? SDL_Color{20, 20, 20, 255} : SDL_Color{250, 250, 250, 255}; }

// Replaces the pixel, alpha included, without blending. The surface must be locked and 32 bits
// deep and the point inside it, as nothing is checked here.
void put(SDL_Surface* s, int x, int y, SDL_Color c, Uint8 alpha = 255) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, alpha);
}

void fillRect(SDL_Surface* s, int x, int y, int w, int h, SDL_Color c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
}

bool isButton(const Frame& f) { return f.kind == FrameKind::Button || f.kind == FrameKind::Pressed; }

// Flat kinds: a box of the frame's colour inside an edge; panels get a wider edge with a
// light inner line, so that they read as boards.
void drawBox(SDL_Surface* s, const Frame& f) {
    const int side = std::min(f.width, f.height);
    // A panel's edge follows its shorter side: 120 gives 3 pixels. Other kinds get 2, or less when
    // tiny: a side of 6 gives 1, and below 4 there is no edge at all.
    const int border =
        f.kind == FrameKind::Panel ? std::clamp(side / 40, 2, 5) : std::min({2, f.width / 4, f.height / 4});
    fillRect(s, f.x, f.y, f.width, f.height, scaled(f.color, 0.6f));
    fillRect(s, f.x + border, f.y + border, f.width - 2 * border, f.height - 2 * border, f.color);
    // The inner line needs room: with a border of 2, a panel whose shorter side is 10 or less goes
    // without it.
    if (f.kind != FrameKind::Panel || side <= 4 * border + 2) return;
    const SDL_Color line = lighter(f.color, 0.35f);
    // The last column and row are included by the loops below, hence the - 1.
    const int x0 = f.x + border, y0 = f.y + border, x1 = f.x + f.width - border - 1, y1 = f.y + f.height - border - 1;
    for (int x = x0; x <= x1; ++x) {
        put(s, x, y0, line);
        put(s, x, y1, line);
    }
    for (int y = y0; y <= y1; ++y) {
        put(s, x0, y, line);
        put(s, x1, y, line);
    }
}

// Frames laid over other pictures (a card's rarity, a highlight): a border of the colour with
// a darker outer line; inside, the picture under it shows through.
void drawRim(SDL_Surface* s, const Frame& f) {
    const int side = std::min(f.width, f.height);
    const int border = std::clamp(side / 14, 2, 8);
    const SDL_Color edge = scaled(f.color, 0.6f);
    for (int py = 0; py < f.height; ++py)
        for (int px = 0; px < f.width; ++px) {
            // Distance to the nearest side, 0 on the outermost pixels. With a border of 8,
            // distances 0 to 7 are painted and the rest gets zero alpha.
            const int d = std::min({px, py, f.width - 1 - px, f.height - 1 - py});
            if (d >= border)
                put(s, f.x + px, f.y + py, f.color, 0);
            else
                put(s, f.x + px, f.y + py, d == 0 ? edge : f.color);
        }
}

// Buttons: a rounded box with a dark outline and a bevel (light top and left, dark bottom and
// right when raised; the other way round, and darker, when pressed). Outside the rounded
// corners the picture is transparent.
void drawButton(SDL_Surface* s, const Frame& f) {
    const bool pressed = f.kind == FrameKind::Pressed;
    const int side = std::min(f.width, f.height);
    const float radius = std::clamp(side / 5.0f, 2.0f, 12.0f);
    const int bevel = std::clamp(side / 14, 2, 4);
    const SDL_Color base = pressed ? scaled(f.color, 0.7f) : f.color;
    const SDL_Color outline = scaled(f.color, 0.35f);
    const SDL_Color light = lighter(base, 0.45f), dark = scaled(base, 0.55f);
    // The shading turns round with the state: a raised button runs from lighter at the top to
    // darker at the bottom, a pressed one from darker to lighter.
    const SDL_Color top = pressed ? scaled(base, 0.9f) : lighter(base, 0.12f);
    const SDL_Color bottom = pressed ? lighter(base, 0.06f) : scaled(base, 0.88f);
    for (int py = 0; py < f.height; ++py) {
        // Runs from 0 in the top row to 1 in the bottom row. A frame one pixel high would divide
        // by zero, so it takes 0.
        const float gy = f.height > 1 ? static_cast<float>(py) / static_cast<float>(f.height - 1) : 0.0f;
        const SDL_Color body = mix(top, bottom, gy);
        for (int px = 0; px < f.width; ++px) {
            // Distance inside the rounded outline (0 or less outside).
            const float cx = std::clamp(px + 0.5f, radius, f.width - radius);
            const float cy = std::clamp(py + 0.5f, radius, f.height - radius);
            const float dx = px + 0.5f - cx, dy = py + 0.5f - cy;
            // (cx, cy) is the nearest point of the box shrunk by the radius, so the distance is
            // straight along the sides and round at the corners. With radius 8, the corner pixel
            // is about 10.6 away, which gives -2.6 and leaves it clear; a pixel in the middle of
            // the left side gets 8 - 7.5 = 0.5.
            const float inside = radius - std::sqrt(dx * dx + dy * dy);
            if (inside <= 0) {
                put(s, f.x + px, f.y + py, outline, 0);
                continue;
            }
            const int fromLeft = px, fromTop = py, fromRight = f.width - 1 - px, fromBottom = f.height - 1 - py;
            const int nearest = std::min({fromLeft, fromTop, fromRight, fromBottom});
            const float edge = std::min(inside, static_cast<float>(nearest) + 0.5f);
            SDL_Color c = body;
            // Counted inwards from a straight side, edge is 0.5, 1.5, 2.5 and so on. On a button
            // with a shorter side of 40 (radius 8, bevel 2) that makes one pixel of outline and
            // two of bevel.
            if (edge < 1.5f) {
                c = outline;
            } else if (edge < 1.5f + static_cast<float>(bevel)) {
                // A pixel nearer to the left or top is on the lit side, and so is a tie. The
                // comparison with `pressed` swaps light and dark for a pressed button.
                const bool litSide = std::min(fromLeft, fromTop) <= std::min(fromRight, fromBottom);
                c = litSide != pressed ? light : dark;
            }
            // Smooths the outline: the outermost pixels of a straight side have inside = 0.5 and
            // so alpha 127, while from 1 inwards the button is opaque.
            const auto alpha = static_cast<Uint8>(std::clamp(inside, 0.0f, 1.0f) * 255.0f);
            put(s, f.x + px, f.y + py, c, alpha);
        }
    }
}

// Uses the bold face beside the default font only if the default is DejaVuSans.ttf and the bold
// file can be opened. Otherwise captions are set in the default font itself.
std::string boldFontPath() {
    std::string path = engine::FontCache::getInstance()->defaultFontPath();
    const std::string regular = "DejaVuSans.ttf";
    if (path.size() >= regular.size() && path.compare(path.size() - regular.size(), regular.size(), regular) == 0) {
        std::string bold = path.substr(0, path.size() - regular.size()) + "DejaVuSans-Bold.ttf";
        if (std::ifstream(bold).good()) return bold;
    }
    return path;
}

TTF_Font* font(int size, bool bold) {
    // Worked out once, on the first call for either weight, so the default font has to be settled
    // before then.
    static const std::string boldPath = boldFontPath();
    return engine::FontCache::getInstance()->get(bold ? boldPath : "", size);
}

// A text that cannot be measured counts as 1048576 pixels wide, so it fits nowhere and is handled
// like one that is too long.
int textWidth(TTF_Font* face, const std::string& text) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(face, text.c_str(), &w, &h) == 0 ? w : 1 << 20;
}

// (x, y) is the top-left corner of the line. The glyphs are blended over what is already painted,
// so the box must be drawn first and the surface unlocked.
void blitLine(SDL_Surface* target, TTF_Font* face, const std::string& text, int x, int y, SDL_Color color) {
    if (text.empty()) return;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, text.c_str(), color);
    if (!glyphs) return;
    SDL_Rect dst{x, y, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, target, &dst);
    SDL_FreeSurface(glyphs);
}

// One line centred on (centreX, centreY), shrunk down to 6 points to fit `maxWidth`; a line
// that does not fit even then is left out (it would spill over the neighbouring frames).
void blitText(SDL_Surface* target, const std::string& text, int size, int centreX, int centreY, int maxWidth,
              SDL_Color color) {
    for (; size >= 6; --size) {
        TTF_Font* face = font(size, false);
        if (!face) return;
        const int w = textWidth(face, text);
        if (w > maxWidth && size > 6) continue;
        if (w > maxWidth) return;
        blitLine(target, face, text, centreX - w / 2, centreY - TTF_FontHeight(face) / 2, color);
        return;
    }
}

std::string displayName(const Frame& f) {
    std::string name = f.name;
    // Only an ending is cut: "star.png" becomes "star", while "star.png.bak" stays whole.
    if (const auto dot = name.rfind(".png"); dot != std::string::npos && dot + 4 == name.size()) name.erase(dot);
    return name;
}

// placeWriting measures the corner name at this size and drawFrame draws it at the same one; if
// they differed, the reserved box would not match the writing.
constexpr int kNameSize = 9;

}  // namespace

// An unknown word leaves `out` as it was. The word for a rim is "frame".
bool parseKind(const std::string& word, FrameKind& out) {
    static const std::pair<const char*, FrameKind> kKinds[] = {
        {"icon", FrameKind::Icon},   {"button", FrameKind::Button},         {"pressed", FrameKind::Pressed},
        {"panel", FrameKind::Panel}, {"background", FrameKind::Background}, {"plain", FrameKind::Plain},
        {"frame", FrameKind::Rim},
    };
    for (const auto& [name, kind] : kKinds)
        if (word == name) {
            out = kind;
            return true;
        }
    return false;
}

// Tries the sizes from the largest down and takes the first at which the wrapped words fit the
// box; `out` is filled only then. False means no words, no room, no font, or no fit even at
// kCaptionMinSize.
bool layoutCaption(const std::string& caption, int boxWidth, int boxHeight, CaptionLayout& out, int largest) {
    std::vector<std::string> words;  // "\n" kept as a word of its own: a forced break
    std::string word;
    // Runs of spaces count as one. Going byte by byte is fine for UTF-8, as no byte of a longer
    // character equals a space or a newline.
    for (char c : caption) {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
            if (c == '\n') words.emplace_back("\n");
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    if (words.empty() || boxWidth <= 0 || boxHeight <= 0) return false;
    for (int size = std::min(largest, kCaptionMaxSize); size >= kCaptionMinSize; --size) {
        TTF_Font* face = font(size, true);
        if (!face) return false;
        // Greedy wrapping: each line takes words while they fit.
        std::vector<std::string> lines;
        std::string line;
        bool fits = true;
        for (const std::string& w : words) {
            // A forced break closes the line even if it is empty, so two in a row leave a blank
            // line.
            if (w == "\n") {
                lines.push_back(line);
                line.clear();
                continue;
            }
            const std::string longer = line.empty() ? w : line + " " + w;
            if (textWidth(face, longer) <= boxWidth) {
                line = longer;
                continue;
            }
            // The word did not fit behind the line. On an empty line it was just tried alone;
            // otherwise it must fit alone to start the next line.
            if (line.empty() || textWidth(face, w) > boxWidth) {
                fits = false;  // a word wider than the box: try a smaller size
                break;
            }
            lines.push_back(line);
            line = w;
        }
        if (!fits) continue;
        // The line being filled when the words run out has not been stored yet.
        lines.push_back(line);
        const int skip = TTF_FontLineSkip(face);
        // Skips between the lines plus the full height of the last one: 3 lines with a skip of 20
        // and a font height of 18 take 2 * 20 + 18 = 58.
        const int height = static_cast<int>(lines.size() - 1) * skip + TTF_FontHeight(face);
        if (height > boxHeight) continue;
        out.size = size;
        out.lines = lines;
        out.lineSkip = skip;
        out.height = height;
        out.width = 0;
        for (const std::string& l : lines) out.width = std::max(out.width, textWidth(face, l));
        return true;
    }
    return false;
}

// Plans the writing without drawing, in coordinates relative to the frame's corner. It tries the
// caption in the whole frame clear of the name, then below the name, and at last lets the name go.
// False, with the error printed, means that the caption found no place.
bool placeWriting(const Frame& f, FramePlacement& out) {
    out = FramePlacement{};
    const int side = std::min(f.width, f.height);
    // A button keeps its writing clear of the bevel, computed as in drawButton, plus 3 pixels: a
    // shorter side of 56 gives 4 + 3 = 7.
    out.margin = isButton(f) ? std::clamp(side / 14, 2, 4) + 3 : 4;
    const int m = out.margin;
    if (f.kind == FrameKind::Plain || f.kind == FrameKind::Rim) return true;
    // The name: small, in the top-left corner (a background's bottom-left one, clear of the
    // logos, titles and version texts that screens put at their top).
    if (f.width >= 60 && f.height >= 30)
        if (TTF_Font* face = font(kNameSize, false)) {
            const int inset = isButton(f) ? 8 : 5;
            const int w = textWidth(face, displayName(f));
            const int h = TTF_FontHeight(face);
            // A name that is too wide leaves its box unset, and drawFrame then skips it.
            if (w <= f.width - 2 * inset) {
                const int y = f.kind == FrameKind::Background ? f.height - inset - h + 2 : inset - 3;
                out.name = {inset, y, w, h};
            }
        }
    if (f.caption.empty()) return true;
    // Buttons in a row read best with words of one size, so theirs stay a little smaller.
    const int largest = isButton(f) ? kCaptionMaxSize - 4 : kCaptionMaxSize;
    auto centred = [&](const Box& area, FramePlacement& p) {
        if (!layoutCaption(f.caption, area.width, area.height, p.layout, largest)) return false;
        p.caption = {area.x + (area.width - p.layout.width) / 2, area.y + (area.height - p.layout.height) / 2,
                     p.layout.width, p.layout.height};
        return true;
    };
    // Each try works on a copy, so one that is rejected leaves the name's place in `out` intact.
    FramePlacement whole = out;
    const bool fitsWhole = centred({m, m, f.width - 2 * m, f.height - 2 * m}, whole);
    if (fitsWhole && !whole.caption.overlaps(out.name)) {
        out = whole;
        return true;
    }
    if (!out.name.empty()) {
        FramePlacement below = out;
        // A background has its name at the bottom, which leaves a height of -1 below it, so this
        // try fails and the name gives way.
        const int top = out.name.y + out.name.height;
        // If the caption also fits the whole frame, going below the name must keep three quarters
        // of its size: 20 points there need at least 15 here.
        if (centred({m, top, f.width - 2 * m, f.height - m - top}, below) &&
            (!fitsWhole || below.layout.size >= whole.layout.size * 3 / 4)) {
            out = below;
            return true;
        }
    }
    if (!fitsWhole)
        return fail(f.name, "the caption \"" + f.caption + "\" does not fit " + std::to_string(f.width - 2 * m) +
                                " x " + std::to_string(f.height - 2 * m) + " even at " +
                                std::to_string(kCaptionMinSize) + " points");
    out = whole;  // the words matter more than the name
    out.name = {};
    return true;
}

// The places are settled first, so a caption that does not fit fails the frame before a pixel
// changes. The shape is painted under the lock and the writing after it, because SDL does not blit
// onto a locked surface. The frame's x and y must already be set.
bool drawFrame(SDL_Surface* target, const Frame& f) {
    FramePlacement place;
    if (!placeWriting(f, place)) return false;
    SDL_LockSurface(target);
    if (isButton(f))
        drawButton(target, f);
    else if (f.kind == FrameKind::Rim)
        drawRim(target, f);
    else
        drawBox(target, f);
    SDL_UnlockSurface(target);
    if (f.kind == FrameKind::Plain || f.kind == FrameKind::Rim) return true;

    const bool pressed = f.kind == FrameKind::Pressed;
    // The same factor as the base colour in drawButton, so the ink is chosen against the colour
    // that is really behind the words.
    const SDL_Color fill = pressed ? scaled(f.color, 0.7f) : f.color;
    const SDL_Color ink = inkFor(fill);
    const std::string name = displayName(f);
    const bool board = f.kind == FrameKind::Panel || f.kind == FrameKind::Background;
    if (f.caption.empty() && !board) {
        // Icons and buttons without words: the name (and an icon's size) in the middle.
        const int size = std::max(6, std::min(22, f.height / 3));
        // An icon 60 pixels high gets its name at up to 20 points, centred 10 above the middle,
        // and its size at up to 13 points, centred 13 below.
        const bool twoLines = f.kind == FrameKind::Icon && f.height >= 40;
        const int cx = f.x + f.width / 2;
        const int cy = f.y + f.height / 2;
        blitText(target, name, size, cx, twoLines ? cy - size / 2 : cy, f.width - 8, ink);
        if (twoLines)
            blitText(target, std::to_string(f.width) + "x" + std::to_string(f.height), std::max(6, size * 2 / 3), cx,
                     cy + size * 2 / 3, f.width - 8, ink);
        return true;
    }
    if (!place.name.empty())
        if (TTF_Font* face = font(kNameSize, false))
            blitLine(target, face, name, f.x + place.name.x, f.y + place.name.y, mix(fill, ink, 0.55f));
    // Panels and backgrounds without a caption end here, with at most their name.
    if (place.layout.lines.empty()) return true;
    TTF_Font* face = font(place.layout.size, true);
    if (!face) return fail(f.name, "no font for the caption");
    // A pressed button's words sink with it.
    const int shift = pressed ? 1 : 0;
    // The opposite of the ink, mixed into the fill to soften it. It is drawn one pixel right and
    // down and before the ink, so that the words stay on top.
    const SDL_Color shadow = luma(ink) > 128 ? SDL_Color{0, 0, 0, 255} : SDL_Color{255, 255, 255, 255};
    int y = f.y + place.caption.y + shift;
    for (const std::string& line : place.layout.lines) {
        // Each line is centred by its own width; the caption's box only gives the top of the first
        // line.
        const int x = f.x + f.width / 2 - textWidth(face, line) / 2 + shift;
        blitLine(target, face, line, x + 1, y + 1, mix(fill, shadow, 0.6f));
        blitLine(target, face, line, x, y, ink);
        y += place.layout.lineSkip;
    }
    return true;
}

namespace {

// Needed because the manifest readers take frame names as they come, so a name may hold these
// characters. Quotes can stay, as the text goes between tags and not into attributes.
std::string escapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Lists the positions that pack set, so it must run after it. Frames are neither trimmed nor
// turned: the offset is zero and the source size equals the frame's size.
std::string plistFor(const Sheet& sheet) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const Frame& f : sheet.frames) {
        out << "    <key>" << escapeXml(f.name) << "</key>\n    <dict>\n"
            << "      <key>frame</key><string>{{" << f.x << "," << f.y << "},{" << f.width << "," << f.height
            << "}}</string>\n"
            << "      <key>offset</key><string>{0,0}</string>\n"
            << "      <key>rotated</key><false/>\n"
            << "      <key>sourceColorRect</key><string>{{0,0},{" << f.width << "," << f.height << "}}</string>\n"
            << "      <key>sourceSize</key><string>{" << f.width << "," << f.height << "}</string>\n"
            << "    </dict>\n";
    }
    out << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        << "    <key>format</key><integer>2</integer>\n"
        << "    <key>size</key><string>{" << sheet.width << "," << sheet.height << "}</string>\n"
        << "    <key>textureFileName</key><string>" << sheet.name << ".png</string>\n"
        << "  </dict>\n</dict>\n</plist>\n";
    return out.str();
}

}  // namespace

// The result is false in all cases, so a caller can print an error and return in one statement.
bool fail(const std::string& where, const std::string& message) {
    std::fprintf(stderr, "artgen: %s: %s\n", where.c_str(), message.c_str());
    return false;
}

// Such names become file names and go into the plist unescaped, so dots, slashes and XML
// characters are left out.
bool validName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

bool parseColor(const std::string& text, SDL_Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned int rgb = 0;
    if (std::sscanf(text.c_str() + 1, "%6x", &rgb) != 1) return false;
    // Each cast keeps the low byte: for #3366CC, the shift by 8 leaves 0x3366 and the cast 0x66.
    out = {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    return true;
}

// With padding, the largest frame takes 2052 pixels a side, so a single frame still fits within
// kMaxSide.
bool validSize(int width, int height) { return width >= 1 && height >= 1 && width <= 2048 && height <= 2048; }

// Changes `sheet`: pack fills in its size and the positions of its frames. The PNG is saved first,
// so a picture that fails to save gets no new plist.
bool writeSheet(Sheet& sheet, const std::filesystem::path& folder) {
    if (!pack(sheet)) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, sheet.width, sheet.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return fail(sheet.name, SDL_GetError());
    SDL_FillRect(surface, nullptr, 0);
    bool drawn = true;
    // drawFrame stands before the &&, so the other frames are still drawn after a failure and one
    // run reports all captions that do not fit.
    for (const Frame& f : sheet.frames) drawn = drawFrame(surface, f) && drawn;
    if (!drawn) {
        SDL_FreeSurface(surface);
        return false;
    }
    const std::string png = (folder / (sheet.name + ".png")).string();
    const bool saved = IMG_SavePNG(surface, png.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) return fail(png, IMG_GetError());
    const std::string plist = (folder / (sheet.name + ".plist")).string();
    std::ofstream out(plist, std::ios::trunc);
    out << plistFor(sheet);
    if (!out) return fail(plist, "cannot write");
    return true;
}

}  // namespace artgen
