#pragma once

#include <string>

#include "engine/scene/Geometry.h"

class WQLabel;

/// The game's text look: its fonts, its named colours, the preset label factories and the
/// named label styles. Panels take fonts and colours from here, never their own.
///
/// Every factory returns an autoreleased `WQLabel` at as3 (0, 0) with the box w x h; sizes
/// are nominal (the text renders 2 points smaller).
class TextFieldManager {
public:
    TextFieldManager() = delete;

    static inline const std::string DEFAULT_FONT = "fonts/Kelurai.ttf";
    static inline const std::string ENG_FONT = "Arial";

    // The game's "white" is a warm cream and its "black" a dark brown.
    static constexpr engine::Color3B RED_TEXT_COLOR{255, 0, 0};
    static constexpr engine::Color3B SKILL_LIGHT_COLOR{12, 55, 59};
    static constexpr engine::Color3B SKILL_GRAY_COLOR{112, 112, 108};
    static constexpr engine::Color3B COMMON_TEXT_COLOR{30, 81, 85};
    static constexpr engine::Color3B GRAY_COMMON_TEXT_COLOR{102, 102, 102};
    static constexpr engine::Color3B WHITE_TEXT_COLOR{255, 247, 210};
    static constexpr engine::Color3B BLACK_TEXT_COLOR{56, 24, 0};
    static constexpr engine::Color3B GRAY_TEXT_COLOR{84, 82, 76};
    static constexpr engine::Color3B FILTER_COLOR{30, 81, 85};
    static constexpr engine::Color3B FILTER_COLOR_1{60, 13, 0};
    /// A colour, despite its name.
    static constexpr engine::Color3B LOGIN_FONT{84, 44, 22};
    static constexpr engine::Color3B YELLOW_TEXT_COLOR{255, 234, 136};
    static constexpr engine::Color3B GREEN_TEXT_COLOR{67, 255, 30};
    static constexpr engine::Color3B DEFAULT_BLACK_TEXT_COLOR{0, 0, 0};

    /// The caller's font, size and colour; border on, no outline. The label nearly every panel
    /// uses.
    static WQLabel* createCommonText(float w, float h, const std::string& text, const std::string& font, int size,
                                     const engine::Color3B& color);
    /// DEFAULT_FONT 20, (255, 238, 134), no border, no outline.
    static WQLabel* createCommonYellowText(float w, float h, const std::string& text);
    /// DEFAULT_FONT 20, (255, 238, 134), outlined in BLACK_TEXT_COLOR, width 2.
    static WQLabel* createEdgeYellowText(float w, float h, const std::string& text);
    /// DEFAULT_FONT 20, GRAY_COMMON_TEXT_COLOR, no border, no outline.
    static WQLabel* createGrayCommonText(float w, float h, const std::string& text);
    /// DEFAULT_FONT 20, (61, 187, 202), outlined in BLACK_TEXT_COLOR, width 2.
    static WQLabel* createEdgeCommonText(float w, float h, const std::string& text);
    /// DEFAULT_FONT at `size` in `color`, outlined in `outlineColor` of `outlineWidth`.
    static WQLabel* createEdgeColorText(float w, float h, int size, const std::string& text,
                                        const engine::Color3B& color, const engine::Color3B& outlineColor,
                                        int outlineWidth);
    /// The same with both colours as 0xRRGGBB.
    static WQLabel* createEdgeColorText(float w, float h, int size, const std::string& text, unsigned int color,
                                        unsigned int outlineColor, int outlineWidth);

    /// Applies a named style ("poptitle", "poptext", "inputtext", "subpaneltitle",
    /// "subpanelhighlight", "subpanelhighlightsmall", "midtitletext", "titletext") to a label;
    /// any other name (or a null label) changes nothing. Returns whether a style was applied.
    static bool initTextStyle(WQLabel* label, const std::string& styleName);

private:
    static WQLabel* edgeText(float w, float h, const std::string& text, int size, const engine::Color3B& color,
                             const engine::Color3B& outlineColor, float outlineWidth);
};
