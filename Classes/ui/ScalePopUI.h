#pragma once

#include <string>

#include "core/DesignSize.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class MaskImage;
class WQButton;
class WQLabel;
class WQScale9Image;

/// A popup frame whose panel size the caller gives: a dim mask, a "scale_bg_6.png" panel
/// centred on the design screen, an optional title and close button. Touch priority -60
/// from construction.
class ScalePopUI : public WQLayer {
public:
    static constexpr int kTouchPriority = -60;

    /// Constructs, builds the frame (`initData`), then initialises (the subclass's
    /// `wqviewinit` runs after the frame exists). Autoreleased.
    static ScalePopUI* create(float width, float height, bool fullMask);
    /// Builds the frame: the mask (640 x 960 with `fullMask`, else 640 x 780) and the panel
    /// of width x height with its top-left corner at as3 ((640 - width) / 2, (960 - height) / 2).
    void initData(float width, float height, bool fullMask);
    /// The title in outlined yellow, as wide as the panel and 70 high, its centre 120 points
    /// above the panel's centre.
    void setTitle(const std::string& text);
    /// Adds (true) or removes (false) the close button "btn_fanhui.png": its right edge on the
    /// panel's, its top 20 points above the panel's top.
    void setNeedClose(bool needClose);
    [[nodiscard]] bool getNeedClose() const { return m_needClose; }

    /// as3 y of the bottom button row: always 550.
    [[nodiscard]] static float getBottomButtonPosY(engine::Object* /*button*/ = nullptr) { return 550; }
    [[nodiscard]] static float getLeftButtonX() { return 125; }
    [[nodiscard]] static float getCenterButtonX() { return 241; }
    [[nodiscard]] static float getRightButtonX() { return 370; }

    /// The close button's handler: calls `returnHandler()`.
    void onReturn(engine::Object* sender, engine::ControlEvents event);
    /// Closes the popup; nothing here.
    virtual void returnHandler() {}

    [[nodiscard]] MaskImage* getMask() const { return m_mask; }
    [[nodiscard]] WQScale9Image* getPanel() const { return m_panel; }
    [[nodiscard]] WQButton* getCloseButton() const { return m_closeButton; }
    [[nodiscard]] WQLabel* getTitleLabel() const { return m_title; }
    /// The panel's as3 top-left corner and size (from `initData`, whether or not its frame loaded).
    [[nodiscard]] float getPanelX() const { return (design_size::kWidth - m_panelWidth) / 2; }
    [[nodiscard]] float getPanelY() const { return (design_size::kHeight - m_panelHeight) / 2; }
    [[nodiscard]] float getPanelWidth() const { return m_panelWidth; }
    [[nodiscard]] float getPanelHeight() const { return m_panelHeight; }

protected:
    ScalePopUI();

private:
    MaskImage* m_mask = nullptr;
    WQScale9Image* m_panel = nullptr;
    WQButton* m_closeButton = nullptr;
    WQLabel* m_title = nullptr;
    float m_panelWidth = 0;
    float m_panelHeight = 0;
    bool m_needClose = false;
};
