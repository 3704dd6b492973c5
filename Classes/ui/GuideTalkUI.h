#pragma once

#include <string>

#include "ui/WQLayer.h"

/// A talk step of the tutorial: the speaker's portrait and one line over a darkened screen.
/// It covers the whole design screen and claims every touch (it registers swallowing at its
/// touch priority while on stage); a tap posts "GuideTalkUI_click" with an empty array.
class GuideTalkUI : public WQLayer {
public:
    static inline const std::string click = "GuideTalkUI_click";

    /// Autoreleased; `pictureId` "0" for no picture.
    static GuideTalkUI* create(const std::string& talker, const std::string& text, const std::string& portraitId,
                               const std::string& pictureId);

    void wqviewinit() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    /// Takes the touch registration off (the tutorial does so as it removes the overlay).
    void endTouches();

    [[nodiscard]] const std::string& getTalker() const { return m_talker; }
    [[nodiscard]] const std::string& getText() const { return m_text; }
    [[nodiscard]] const std::string& getPortraitId() const { return m_portraitId; }
    [[nodiscard]] const std::string& getPictureId() const { return m_pictureId; }

private:
    GuideTalkUI() = default;
    void onGuideSheet(engine::Object* path);

    std::string m_talker;
    std::string m_text;
    std::string m_portraitId;
    std::string m_pictureId;
    bool m_decorated = false;
    bool m_touchesEnded = false;
};
