/*
 * Breaks a string into lines, measures them and draws them as one textured quad. The work has two
 * stages: layout() runs at once when the text, font, size or box changes and fills m_lines,
 * m_lineWidths and the content size, while render() waits for the next draw and paints those lines
 * into m_texture. m_dirty links the two; changes of alignment, outline or baked colour set it
 * alone, because they move no line break. Text is decoded as UTF-8 so that lines break between
 * characters, not inside them.
 */
#include "engine/scene/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/FontCache.h"
#include "engine/platform/Image.h"
#include "engine/scene/Quad.h"
#include "engine/scene/Texture.h"

namespace engine {
namespace {

// Length in bytes of the UTF-8 character at `i` (1 for a stray byte) and its code point.
std::size_t decode(const std::string& s, std::size_t i, char32_t& cp) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 110 means two bytes, 1110 three, 11110 four.
    // Anything else, a stray continuation byte included, counts as one.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
    // A sequence cut off by the end of the string is taken as a single byte, so the loop below
    // stays in range.
    if (i + len > s.size()) len = 1;
    if (len == 1) {
        cp = c;
        return 1;
    }
    // The mask keeps the payload bits of the lead byte, and each further byte adds six. For E4 B8
    // AD the value goes 0x4, 0x138, 0x4e2d.
    cp = c & (0x7f >> len);
    for (std::size_t k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        // A broken sequence yields its lead byte alone, and the caller decodes the next byte
        // afresh.
        if ((cc & 0xc0) != 0x80) {
            cp = c;
            return 1;
        }
        cp = (cp << 6) | (cc & 0x3f);
    }
    return len;
}

// Scripts written without spaces: a line may break between any two of their characters.
bool breaksAnywhere(char32_t cp) {
    return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af) || (cp >= 0xf900 && cp <= 0xfaff) ||
           (cp >= 0xfe30 && cp <= 0xfe4f) || (cp >= 0xff00 && cp <= 0xffef) || (cp >= 0x20000 && cp <= 0x2fa1f);
}

bool isSpace(char32_t cp) { return cp == ' ' || cp == '\t'; }

struct Token {
    std::string text;
    bool space;
};

// Splits a paragraph into words and runs of spaces, with each breaksAnywhere character as a token
// of its own. No text is lost: "ab  c" gives "ab", two spaces, "c".
std::vector<Token> tokenize(const std::string& paragraph) {
    std::vector<Token> tokens;
    bool joinable = false;  // the last token is a word or a run of spaces that may grow
    for (std::size_t i = 0; i < paragraph.size();) {
        char32_t cp = 0;
        const std::size_t len = decode(paragraph, i, cp);
        const std::string ch = paragraph.substr(i, len);
        i += len;
        if (breaksAnywhere(cp)) {
            tokens.push_back({ch, false});
            // Stops the next word from being joined to this character, which would remove the
            // break between them.
            joinable = false;
            continue;
        }
        const bool space = isSpace(cp);
        if (joinable && tokens.back().space == space) {
            tokens.back().text += ch;
        } else {
            tokens.push_back({ch, space});
            joinable = true;
        }
    }
    return tokens;
}

void trimTrailingSpaces(std::string& line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
}

// Measures the string as a whole, so kerning between characters counts. A failed measurement gives
// 0, which layout() takes as fitting.
float measure(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// Straight-alpha "over" of src onto dst at (x, y), clipped (SDL's blit would darken the
// edges of glyphs drawn onto a transparent surface).
void blendOver(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    // The loop reads 32-bit pixels with alpha in the top byte, so other formats are skipped; dst
    // must have the same layout. A null src, from a failed text render, draws nothing.
    if (!src || src->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    // With x = -3, drawing starts at column 0 of dst and reads column 3 of src.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dst->w, x + src->w), y1 = std::min(dst->h, y + src->h);
    for (int py = y0; py < y1; ++py) {
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + (py - y) * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + py * dst->pitch);
        for (int px = x0; px < x1; ++px) {
            const Uint32 sp = s[px - x];
            const Uint32 sa = sp >> 24;
            if (sa == 0) continue;
            const Uint32 dp = d[px];
            const Uint32 da = dp >> 24;
            // An opaque source hides what is below, and an empty destination has no colour worth
            // mixing in, so the source pixel is copied whole.
            if (sa == 255 || da == 0) {
                d[px] = sp;
                continue;
            }
            // The share of the destination left showing. With sa 128 over an opaque pixel, keep is
            // 127 and oa 255, so white over black gives 128. As sa is not 0 here, the division by
            // oa is defined.
            const Uint32 keep = da * (255 - sa) / 255;
            const Uint32 oa = sa + keep;
            auto channel = [&](int shift) {
                const Uint32 sc = (sp >> shift) & 0xff, dc = (dp >> shift) & 0xff;
                return ((sc * sa + dc * keep) / oa) << shift;
            };
            d[px] = (oa << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextHAlignment hAlignment, TextVAlignment vAlignment) {
    setAnchorPoint({0.5f, 0.5f});
    m_text = text;
    m_fontName = fontName;
    // The font size is a whole number of at least 1: 12.5 becomes 13 and 0.3 becomes 1.
    m_fontSize = std::max(1, static_cast<int>(std::lround(fontSize)));
    // A negative side becomes 0, which layout() reads as no fixed size on that side.
    m_dimensions = {std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height)};
    m_hAlign = hAlignment;
    m_vAlign = vAlignment;
    layout();
    return true;
}

Label::~Label() { safeRelease(m_texture); }

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    layout();
}

void Label::setFontName(const std::string& fontName) {
    if (fontName == m_fontName) return;
    m_fontName = fontName;
    layout();
}

void Label::setFontSize(float size) {
    const int rounded = std::max(1, static_cast<int>(std::lround(size)));
    // Compared after rounding, so going from 12.2 to 12.4 costs no new layout.
    if (rounded == m_fontSize) return;
    m_fontSize = rounded;
    layout();
}

void Label::setDimensions(const Size& dimensions) {
    const Size clamped{std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height)};
    if (clamped == m_dimensions) return;
    m_dimensions = clamped;
    layout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == m_hAlign) return;
    m_hAlign = alignment;
    // Alignment only shifts lines within the box, so the line breaks and content size stay valid.
    m_dirty = true;
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == m_vAlign) return;
    m_vAlign = alignment;
    m_dirty = true;
}

void Label::enableOutline(const Color3B& color, int width) {
    width = std::clamp(width, 0, 64);
    // While the width stays 0, a new colour is ignored and not stored, as no outline shows it.
    if (width == m_outlineWidth && (width == 0 || color == m_outlineColor)) return;
    m_outlineColor = color;
    m_outlineWidth = width;
    m_dirty = true;
}

void Label::setColor(const Color3B& color) {
    // Must be compared before Node::setColor replaces the old colour.
    const bool changed = color != getColor();
    Node::setColor(color);
    // Plain text is tinted when drawn; outlined text has both colours in its texture.
    if (changed && bakesColor()) m_dirty = true;
}

void Label::updateDisplayedColor(const Color3B& parentColor) { Node::updateDisplayedColor(parentColor); }

void Label::layout() {
    m_dirty = true;
    m_lines.clear();
    // Cleared first, so that empty text or a missing font leaves no lines and a text size of zero.
    m_lineWidths.clear();
    m_textSize = {};
    TTF_Font* font = m_text.empty() ? nullptr : FontCache::getInstance()->get(m_fontName, m_fontSize);
    if (font) {
        m_lineHeight = static_cast<float>(TTF_FontLineSkip(font));
        const bool wrap = m_dimensions.width > 0;
        const float maxWidth = wrap ? m_dimensions.width : std::numeric_limits<float>::max();
        std::size_t start = 0;
        // The test is <= so that a final newline yields an empty last line: "a\n" gives two lines.
        while (start <= m_text.size()) {
            std::size_t end = m_text.find('\n', start);
            if (end == std::string::npos) end = m_text.size();
            std::string paragraph = m_text.substr(start, end - start);
            if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
            start = end + 1;
            if (!wrap) {
                m_lines.push_back(paragraph);
                continue;
            }
            std::string line;
            bool lineStarted = false;  // leading spaces of a paragraph stay, those of a wrapped line go
            auto emit = [&] {
                trimTrailingSpaces(line);
                m_lines.push_back(line);
                line.clear();
                lineStarted = false;
            };
            bool first = true;
            for (const Token& token : tokenize(paragraph)) {
                // Drops spaces that would begin a wrapped line; first spares the paragraph's own
                // indent.
                if (token.space && !lineStarted && !first) continue;
                first = false;
                std::string candidate = line + token.text;
                if (measure(font, candidate) <= maxWidth) {
                    line = std::move(candidate);
                    lineStarted = lineStarted || !token.space;
                    continue;
                }
                // Spaces that overflow end the line and are dropped, not carried to the next one.
                if (token.space) {
                    emit();
                    continue;
                }
                // A line holding only an indent is not emitted, so a long first word leaves no
                // blank line above it.
                if (lineStarted) emit();
                if (measure(font, token.text) <= maxWidth) {
                    line = token.text;
                    lineStarted = true;
                    continue;
                }
                // A word wider than the box: break it between characters.
                for (std::size_t i = 0; i < token.text.size();) {
                    char32_t cp = 0;
                    const std::size_t len = decode(token.text, i, cp);
                    const std::string ch = token.text.substr(i, len);
                    i += len;
                    // Testing lineStarted puts at least one character on a line even in a box
                    // narrower than that character. With 10-wide characters and a box of 25,
                    // "abcde" becomes "ab", "cd", "e".
                    if (lineStarted && measure(font, line + ch) > maxWidth) emit();
                    line += ch;
                    lineStarted = true;
                }
            }
            // Emits the last line of the paragraph; an empty paragraph gives a blank line here.
            emit();
        }
        for (const std::string& line : m_lines) {
            const float w = measure(font, line);
            m_lineWidths.push_back(w);
            m_textSize.width = std::max(m_textSize.width, w);
        }
        m_textSize.height = m_lineHeight * static_cast<float>(m_lines.size());
    }
    // A fixed side wins even when the text is larger; a free side follows the text.
    setContentSize({m_dimensions.width > 0 ? m_dimensions.width : std::ceil(m_textSize.width),
                    m_dimensions.height > 0 ? m_dimensions.height : m_textSize.height});
}

void Label::renderIfNeeded() {
    if (m_dirty) render();
}

void Label::render() {
    // Cleared before the work, so a failed render is not tried again on each draw, only after the
    // next change.
    m_dirty = false;
    safeRelease(m_texture);
    const Size& box = getContentSize();
    if (m_lines.empty() || box.width <= 0 || box.height <= 0) return;
    ++m_renderCount;
    const int pad = m_outlineWidth;
    // The outline needs room on both sides: a box 100.4 wide with outline 2 gives 101 + 4 = 105.
    // Whatever exceeds kMaxTextureSide is cut off.
    const int width = std::min(kMaxTextureSide, static_cast<int>(std::ceil(box.width)) + 2 * pad);
    const int height = std::min(kMaxTextureSide, static_cast<int>(std::ceil(box.height)) + 2 * pad);
    TTF_Font* font = FontCache::getInstance()->get(m_fontName, m_fontSize);
    TTF_Font* outlineFont = pad > 0 ? FontCache::getInstance()->get(m_fontName, m_fontSize, pad) : nullptr;
    SDL_Surface* surface = Image::createSurface(width, height);
    if (!font || !surface) {
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    // White glyphs take on exactly the tint they are multiplied by when drawn.
    const Color3B fill = bakesColor() ? getColor() : colors::kWhite;
    const SDL_Color fillColor{fill.r, fill.g, fill.b, 255};
    const SDL_Color edgeColor{m_outlineColor.r, m_outlineColor.g, m_outlineColor.b, 255};
    const float blockHeight = m_lineHeight * static_cast<float>(m_lines.size());
    float top = 0;
    // The offset is negative when the text is taller than the box: 60 in a box of 40 gives -10,
    // cutting both ends equally.
    if (m_vAlign == TextVAlignment::Center) top = (box.height - blockHeight) / 2;
    if (m_vAlign == TextVAlignment::Bottom) top = box.height - blockHeight;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const float y = top + m_lineHeight * static_cast<float>(i);
        // Skips lines wholly outside the surface and empty ones, which SDL_ttf cannot render.
        if (m_lines[i].empty() || y >= static_cast<float>(height) || y + m_lineHeight <= 0) continue;
        float x = 0;
        if (m_hAlign == TextHAlignment::Center) x = (box.width - m_lineWidths[i]) / 2;
        if (m_hAlign == TextHAlignment::Right) x = box.width - m_lineWidths[i];
        const int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
        if (outlineFont) {
            // Outlined glyphs reach pad pixels further on each side, so they start at ix while the
            // fill starts at ix + pad and sits centred. The fill goes on second to cover the
            // middle.
            SDL_Surface* edge = TTF_RenderUTF8_Blended(outlineFont, m_lines[i].c_str(), edgeColor);
            blendOver(edge, surface, ix, iy);
            if (edge) SDL_FreeSurface(edge);
        }
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, m_lines[i].c_str(), fillColor);
        blendOver(glyphs, surface, ix + pad, iy + pad);
        if (glyphs) SDL_FreeSurface(glyphs);
    }
    m_texture = Texture::createWithSurface(surface);
    // Holds the texture between draws; the next render() or the destructor releases it.
    if (m_texture) m_texture->retain();
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToPixel) {
    renderIfNeeded();
    const std::uint8_t opacity = getDisplayedOpacity();
    if (!m_texture || opacity == 0) return;
    const float pad = static_cast<float>(m_outlineWidth);
    const Size& box = getContentSize();
    const float w = static_cast<float>(m_texture->getPixelsWide());
    const float h = static_cast<float>(m_texture->getPixelsHigh());
    // With y upward, the texture's top edge is pinned at box.height + pad and the rest hangs
    // below. Box height 20, pad 2 and texture height 24 give y = -2.
    const Rect local{-pad, box.height + pad - h, w, h};
    // A baked texture already holds the label's own colour, so tinting with the displayed colour
    // would apply it twice.
    const Color3B& tint = bakesColor() ? getInheritedColor() : getDisplayedColor();
    Vertex quad[4];
    fillQuad(quad, nodeToPixel, local, drawColor(tint, opacity), {});
    renderer.drawQuad(m_texture, quad);
}

}  // namespace engine
