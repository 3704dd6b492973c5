#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

/// UTF-8 text in a font (SDL2_ttf), rendered to a texture once per change, never per frame.
///
/// The box (dimensions) decides the layout: 0 x 0 gives the text's natural size (lines break
/// only at "\n"); a width wraps the text inside it (at spaces for Latin text, between
/// characters for CJK text, and at "\n"; a word wider than the box breaks between
/// characters); a height of 0 then takes the wrapped text's height. The content size is the
/// box with its zero sides replaced by the text's. Lines are aligned inside the box and
/// whatever falls outside it is clipped. An outline of a colour and width can be drawn
/// around the glyphs. The font is found by FontCache (a file, else the default font).
/// Anchored at its centre.
class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions = {0, 0}, TextHAlignment hAlignment = TextHAlignment::Left,
                         TextVAlignment vAlignment = TextVAlignment::Top);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                        TextHAlignment hAlignment, TextVAlignment vAlignment);
    ~Label() override;

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName);
    [[nodiscard]] const std::string& getFontName() const { return m_fontName; }
    /// Size in points (rounded to a whole pixel size, at least 1).
    void setFontSize(float size);
    [[nodiscard]] float getFontSize() const { return static_cast<float>(m_fontSize); }
    void setDimensions(const Size& dimensions);
    [[nodiscard]] const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    [[nodiscard]] TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    void setVerticalAlignment(TextVAlignment alignment);
    [[nodiscard]] TextVAlignment getVerticalAlignment() const { return m_vAlign; }

    /// Outline of `width` points in `color` around the glyphs; width 0 removes it.
    void enableOutline(const Color3B& color, int width);
    void disableOutline() { enableOutline(m_outlineColor, 0); }
    [[nodiscard]] int getOutlineWidth() const { return m_outlineWidth; }
    [[nodiscard]] const Color3B& getOutlineColor() const { return m_outlineColor; }

    void setColor(const Color3B& color) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

    /// The laid-out lines (after wrapping), for measuring.
    [[nodiscard]] const std::vector<std::string>& getLines() const { return m_lines; }
    /// Size of the text itself (widest line x lines), before the box is applied.
    [[nodiscard]] const Size& getTextSize() const { return m_textSize; }
    /// How many times the text has been rendered into a texture (it should change only when
    /// the text or its look changes, never because of drawing).
    [[nodiscard]] unsigned int getRenderCount() const { return m_renderCount; }
    /// Renders now when a change is pending (drawing does it on its own).
    void renderIfNeeded();

    void draw(Renderer& renderer, const AffineTransform& nodeToPixel) override;

    /// Largest side of a label's texture; longer text is clipped.
    static constexpr int kMaxTextureSide = 4096;

protected:
    Label() = default;

private:
    void layout();
    void render();
    [[nodiscard]] bool bakesColor() const { return m_outlineWidth > 0; }

    std::string m_text;
    std::string m_fontName;
    int m_fontSize = 12;
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    Color3B m_outlineColor = colors::kBlack;
    int m_outlineWidth = 0;

    std::vector<std::string> m_lines;
    std::vector<float> m_lineWidths;
    float m_lineHeight = 0;
    Size m_textSize;
    Texture* m_texture = nullptr;
    bool m_dirty = true;
    unsigned int m_renderCount = 0;
};

}  // namespace engine
