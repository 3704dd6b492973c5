#pragma once

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

namespace engine {
class String;
}

/// All text on screen: a fixed text box with an engine text label centred in it, an optional
/// outline and the game's size rule: a size handed to a label is nominal, the text renders 2
/// points smaller (create and setfontSize apply it; setfontSize compares with rendered + 2).
///
/// Placement: the node's position is the centre of its box; as3 (x, y) is the box's top-left
/// corner. A label takes no opacity from its ancestors (fading a panel leaves its labels
/// alone); an outlined label keeps its text opaque and its text's anchor even when its own
/// opacity or anchor changes (the outline is applied again instead).
class WQLabel : public engine::Node {
public:
    /// A label of a box (0 x 0: the text's natural size) with `text` in `font` at nominal
    /// `size`, black, centred both ways, at as3 (0, 0); `outlined` draws a black outline of
    /// width 1 until setStrokeInfo changes it. Autoreleased.
    static WQLabel* create(float boxWidth, float boxHeight, const std::string& text, const std::string& font, int size,
                           bool outlined = false);
    /// As above, then the border flag, the colour (outline not re-applied), at as3 (0, 0).
    static WQLabel* create(float boxWidth, float boxHeight, const std::string& text, const std::string& font, int size,
                           const engine::Color3B& color, bool border, bool outlined);
    ~WQLabel() override;

    /// Stores the box, size - 2 and the font, and makes the text label (black, centred).
    bool initWithString(float boxWidth, float boxHeight, const std::string& text, const std::string& font, int size);

    // --- text ---
    /// Nothing when equal to the current text; re-applies the outline when outlined.
    void setString(const std::string& text);
    void setString(const char* text) { setString(std::string(text ? text : "")); }
    void setString(const engine::String* text);
    /// The number in decimal.
    void setString(int number);
    [[nodiscard]] const std::string& getString() const;

    // --- look ---
    /// Nothing when the text already has this colour; `reapply` re-applies the outline of an
    /// outlined label.
    void setColor(const engine::Color3B& color, bool reapply);
    void setColor(const engine::Color3B& color) override { setColor(color, false); }
    /// Colour as 0xRRGGBB.
    void setColor(unsigned int rgb, bool reapply = false) { setColor(engine::Color3B::fromInt(rgb), reapply); }
    /// The text's colour.
    [[nodiscard]] const engine::Color3B& getColor() const override;
    void sethAlign(engine::TextHAlignment alignment);
    [[nodiscard]] engine::TextHAlignment gethAlign() const;
    void setvAlign(engine::TextVAlignment alignment);
    [[nodiscard]] engine::TextVAlignment getvAlign() const;
    /// Nominal size: renders at n - 2; nothing when it already does.
    void setfontSize(int size);
    /// Rendered size of the text (nominal - 2).
    [[nodiscard]] int getRenderedFontSize() const;
    /// The size stored at creation (already minus 2); setfontSize leaves it.
    [[nodiscard]] int getFontSize() const { return m_fontSize; }
    [[nodiscard]] const std::string& getFontName() const { return m_fontName; }
    /// Outline of `color` and `width`, applied at once; sets the border flag. `a`, `b` and
    /// `flag` have no effect.
    void setStrokeInfo(const engine::Color3B& color, int a, int b, float width, bool flag);
    /// Applies the stored outline colour and width to the text.
    void updateStroke();
    [[nodiscard]] const engine::Color3B& getStrokeColor() const { return m_strokeColor; }
    [[nodiscard]] float getStrokeWidth() const { return m_strokeWidth; }
    [[nodiscard]] bool isOutlined() const { return m_outlined; }
    void setautoSize(int mode) { m_autoSize = mode; }
    [[nodiscard]] int getautoSize() const { return m_autoSize; }
    void setborder(bool border) { m_border = border; }
    [[nodiscard]] bool getborder() const { return m_border; }
    void setbold(bool /*bold*/) {}

    // --- measures ---
    /// The text label's size (0 without one).
    [[nodiscard]] float getTextWidth() const;
    [[nodiscard]] float getTextHeight() const;
    [[nodiscard]] float gettextBoundsleft() const { return 1.0f; }
    [[nodiscard]] float gettextBoundsright() const { return 1.0f; }
    [[nodiscard]] float getBoxWidth() const { return m_boxWidth; }
    [[nodiscard]] float getBoxHeight() const { return m_boxHeight; }
    /// The node's own content width (the box is unchanged).
    void setwidth(float width);

    // --- placement and opacity ---
    void setxas3(float x);
    void setyas3(float y);
    [[nodiscard]] float getxas3() const;
    [[nodiscard]] float getyas3() const;
    void setalpha(float alpha);
    [[nodiscard]] float getalpha() const;
    void setOpacity(std::uint8_t opacity) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void setAnchorPoint(const engine::Point& anchor) override;

    /// The text label, or null.
    [[nodiscard]] engine::Label* getTextLabel() const { return m_textLabel; }
    /// Gives the text label the node's anchor and attaches it.
    void showPureTextField();

private:
    WQLabel();
    void applyOutlineWhenOutlined();

    float m_boxWidth = 0;
    float m_boxHeight = 0;
    int m_fontSize = 0;
    std::string m_fontName;
    float m_strokeWidth = 1.0f;
    engine::Color3B m_strokeColor = engine::colors::kBlack;
    engine::Label* m_textLabel = nullptr;
    bool m_outlined = false;
    bool m_border = false;
    int m_autoSize = 0;
};
