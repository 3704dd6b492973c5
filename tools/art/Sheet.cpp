#include "tools/art/Sheet.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/platform/FontCache.h"

namespace artgen {

namespace {

constexpr int kPadding = 2;
constexpr int kMaxSide = 4096;

// Shelf packing, tallest first, on the narrowest power-of-two width that keeps the sheet
// no taller than twice its width.
bool pack(Sheet& sheet) {
    std::vector<Frame*> byHeight;
    int widest = 0;
    long long area = 0;
    for (Frame& f : sheet.frames) {
        byHeight.push_back(&f);
        widest = std::max(widest, f.width + 2 * kPadding);
        area += static_cast<long long>(f.width + 2 * kPadding) * (f.height + 2 * kPadding);
    }
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [](const Frame* a, const Frame* b) { return a->height > b->height; });
    for (int width = 64; width <= kMaxSide; width *= 2) {
        if (width < widest || static_cast<long long>(width) * width * 2 < area) continue;
        int x = 0, y = 0, shelf = 0;
        for (Frame* f : byHeight) {
            const int w = f->width + 2 * kPadding, h = f->height + 2 * kPadding;
            if (x + w > width) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            f->x = x + kPadding;
            f->y = y + kPadding;
            x += w;
            shelf = std::max(shelf, h);
        }
        const int height = y + shelf;
        if (height <= width * 2 && height <= kMaxSide) {
            sheet.width = width;
            sheet.height = height;
            return true;
        }
    }
    return fail(sheet.name, "frames do not fit in a 4096 x 4096 sheet");
}

void blitText(SDL_Surface* target, const std::string& text, int size, int centreX, int centreY, int maxWidth,
              SDL_Color color) {
    for (; size >= 6; --size) {
        TTF_Font* font = engine::FontCache::getInstance()->get("", size);
        if (!font) return;
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return;
        if (w > maxWidth && size > 6) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), color);
        if (!glyphs) return;
        SDL_Rect dst{centreX - glyphs->w / 2, centreY - glyphs->h / 2, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, target, &dst);
        SDL_FreeSurface(glyphs);
        return;
    }
}

}  // namespace

void drawFrame(SDL_Surface* target, const Frame& f) {
    const SDL_Color c = f.color;
    const Uint32 fill = SDL_MapRGBA(target->format, c.r, c.g, c.b, 255);
    const Uint32 edge = SDL_MapRGBA(target->format, c.r * 3 / 5, c.g * 3 / 5, c.b * 3 / 5, 255);
    SDL_Rect outer{f.x, f.y, f.width, f.height};
    SDL_FillRect(target, &outer, edge);
    const int border = std::min({2, f.width / 4, f.height / 4});
    SDL_Rect inner{f.x + border, f.y + border, f.width - 2 * border, f.height - 2 * border};
    SDL_FillRect(target, &inner, fill);
    if (f.plain) return;
    // Dark text on light colours, light text on dark ones.
    const int luma = (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
    const SDL_Color ink = luma > 140 ? SDL_Color{20, 20, 20, 255} : SDL_Color{245, 245, 245, 255};
    std::string label = f.name;
    if (const auto dot = label.rfind(".png"); dot != std::string::npos && dot + 4 == label.size()) label.erase(dot);
    const int size = std::max(6, std::min(22, f.height / 3));
    const bool twoLines = f.height >= 40;
    const int cx = f.x + f.width / 2;
    const int cy = f.y + f.height / 2;
    blitText(target, label, size, cx, twoLines ? cy - size / 2 : cy, f.width - 4, ink);
    if (twoLines)
        blitText(target, std::to_string(f.width) + "x" + std::to_string(f.height), std::max(6, size * 2 / 3), cx,
                 cy + size * 2 / 3, f.width - 4, ink);
}

namespace {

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

bool fail(const std::string& where, const std::string& message) {
    std::fprintf(stderr, "artgen: %s: %s\n", where.c_str(), message.c_str());
    return false;
}

bool validName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

bool parseColor(const std::string& text, SDL_Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned int rgb = 0;
    if (std::sscanf(text.c_str() + 1, "%6x", &rgb) != 1) return false;
    out = {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    return true;
}

bool validSize(int width, int height) { return width >= 1 && height >= 1 && width <= 2048 && height <= 2048; }

bool writeSheet(Sheet& sheet, const std::filesystem::path& folder) {
    if (!pack(sheet)) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, sheet.width, sheet.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return fail(sheet.name, SDL_GetError());
    SDL_FillRect(surface, nullptr, 0);
    for (const Frame& f : sheet.frames) drawFrame(surface, f);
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
