/*
 * Creates labels with preset looks and applies named styles to labels that already exist. The
 * plain factories pass their font, size and colour straight to WQLabel::create, while the outlined
 * ones meet in edgeText, which adds the stroke to a finished label. initTextStyle works from a
 * table instead and changes size, colour and outline in place. No state is kept between calls.
 */
#include "ui/TextFieldManager.h"

#include <array>

#include "ui/WQLabel.h"

namespace {

// Close to YELLOW_TEXT_COLOR (255, 234, 136) but not equal to it, so swapping one for the other
// changes the yellow presets.
constexpr engine::Color3B kPaleYellow{255, 238, 134};
constexpr engine::Color3B kEdgeCommon{61, 187, 202};
constexpr int kPresetSize = 20;

struct TextStyle {
    const char* name;
    int fontSize;
    engine::Color3B color;
    bool reapply;        // setColor re-applies the outline
    float outlineWidth;  // 0: no outline
    engine::Color3B outlineColor;
};

}  // namespace

// Of the two flags at the end the first is the border: on here and in edgeText, off in the plain
// yellow and gray presets.
WQLabel* TextFieldManager::createCommonText(float w, float h, const std::string& text, const std::string& font,
                                            int size, const engine::Color3B& color) {
    return WQLabel::create(w, h, text, font, size, color, true, false);
}

WQLabel* TextFieldManager::createCommonYellowText(float w, float h, const std::string& text) {
    return WQLabel::create(w, h, text, DEFAULT_FONT, kPresetSize, kPaleYellow, false, false);
}

// The shared path of the outlined presets: the label is created first, then given its stroke with
// both offsets at 0.
WQLabel* TextFieldManager::edgeText(float w, float h, const std::string& text, int size, const engine::Color3B& color,
                                    const engine::Color3B& outlineColor, float outlineWidth) {
    WQLabel* label = WQLabel::create(w, h, text, DEFAULT_FONT, size, color, true, false);
    label->setStrokeInfo(outlineColor, 0, 0, outlineWidth, false);
    return label;
}

WQLabel* TextFieldManager::createEdgeYellowText(float w, float h, const std::string& text) {
    return edgeText(w, h, text, kPresetSize, kPaleYellow, BLACK_TEXT_COLOR, 2);
}

WQLabel* TextFieldManager::createGrayCommonText(float w, float h, const std::string& text) {
    return WQLabel::create(w, h, text, DEFAULT_FONT, kPresetSize, GRAY_COMMON_TEXT_COLOR, false, false);
}

WQLabel* TextFieldManager::createEdgeCommonText(float w, float h, const std::string& text) {
    return edgeText(w, h, text, kPresetSize, kEdgeCommon, BLACK_TEXT_COLOR, 2);
}

WQLabel* TextFieldManager::createEdgeColorText(float w, float h, int size, const std::string& text,
                                               const engine::Color3B& color, const engine::Color3B& outlineColor,
                                               int outlineWidth) {
    return edgeText(w, h, text, size, color, outlineColor, static_cast<float>(outlineWidth));
}

WQLabel* TextFieldManager::createEdgeColorText(float w, float h, int size, const std::string& text, unsigned int color,
                                               unsigned int outlineColor, int outlineWidth) {
    // The converted Color3B arguments select the overload above, so this call does not recurse.
    return createEdgeColorText(w, h, size, text, engine::Color3B::fromInt(color),
                               engine::Color3B::fromInt(outlineColor), outlineWidth);
}

bool TextFieldManager::initTextStyle(WQLabel* label, const std::string& styleName) {
    // The array size has to equal the number of rows: a spare slot would hold a null name, which
    // must not be compared with a std::string. The empty outline colours are never read, because
    // their width is 0.
    static constexpr std::array<TextStyle, 8> kStyles = {{
        {"poptitle", 32, WHITE_TEXT_COLOR, false, 1, BLACK_TEXT_COLOR},
        {"poptext", 24, BLACK_TEXT_COLOR, true, 0, {}},
        {"inputtext", 26, WHITE_TEXT_COLOR, true, 0, {}},
        {"subpaneltitle", 30, WHITE_TEXT_COLOR, false, 2, BLACK_TEXT_COLOR},
        {"subpanelhighlight", 26, WHITE_TEXT_COLOR, false, 2, BLACK_TEXT_COLOR},
        {"subpanelhighlightsmall", 24, WHITE_TEXT_COLOR, false, 2, BLACK_TEXT_COLOR},
        {"midtitletext", 26, BLACK_TEXT_COLOR, false, 2, WHITE_TEXT_COLOR},
        {"titletext", 24, BLACK_TEXT_COLOR, false, 2, WHITE_TEXT_COLOR},
    }};
    if (!label) return false;
    for (const TextStyle& style : kStyles) {
        // The match is exact and case-sensitive, so "PopText" finds no style.
        if (styleName != style.name) continue;
        label->setfontSize(style.fontSize);
        label->setColor(style.color, style.reapply);
        // The stroke comes after the colour, so styles with an outline need no re-applying in
        // setColor. A width of 0 makes no stroke call and leaves the label's present outline
        // setting as it is.
        if (style.outlineWidth > 0) label->setStrokeInfo(style.outlineColor, 0, 0, style.outlineWidth, false);
        return true;
    }
    return false;
}
