#pragma once

#include <string>

#include "core/ArtNumUtils.h"
#include "ui/WQLayer.h"

/// A number drawn with digit pictures of one style: "12/30" in red digits, a minus as "~".
///
/// The pictures hang from the widget's top edge; the first one is centred on x 0 (so the
/// number starts half a digit left of the origin) and each next one touches the last. The
/// round word (text "tqd_243") is one picture of its own. Characters without a picture are
/// skipped, taking no room.
class ArtNumberLabel : public WQLayer {
public:
    static constexpr const char* RED_NUM = ArtNumUtils::RED_NUM;
    static constexpr const char* YELLOW_NUM = ArtNumUtils::YELLOW_NUM;
    static constexpr const char* GRAY_NUM = ArtNumUtils::GRAY_NUM;
    static constexpr const char* CHS_NUM = ArtNumUtils::CHS_NUM;
    /// The sheet holding the digit pictures.
    static inline const std::string RES_GROUP = "card";

    /// An empty number (no style, no text), autoreleased.
    static ArtNumberLabel* create();

    /// Stores the style prefix and the text and builds the pictures.
    void _init(const std::string& style, const std::string& text);
    /// Shows another text in the current style.
    void setText(const std::string& text);
    /// Loads the digit sheet, then builds.
    void loadResTexture();

    [[nodiscard]] const std::string& getStyle() const { return m_style; }
    [[nodiscard]] const std::string& getText() const { return m_text; }

private:
    ArtNumberLabel() = default;
    void build();
    void onResLoaded(engine::Object* path);

    std::string m_style;
    std::string m_text;
};
