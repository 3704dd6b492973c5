#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class MaskImage;
class WQButton;
class WQImage;
class WQLabel;

/// The frame of a modal popup: a dim mask over the screen, the fixed 548 x 596 background,
/// an optional title and close button, and the standard places of its bottom buttons.
/// Subclasses call `initType` once while they are built and close themselves in
/// `returnHandler`. Touch priority -60 from construction.
class PopUI : public WQLayer {
public:
    static constexpr int DIBAN_WIDTH = 548;
    static constexpr int DIBAN_HEIGHT = 596;
    static constexpr int kTouchPriority = -60;
    /// The type given to the most recent `initType` of any popup.
    static inline int _type = 0;

    /// Builds the frame: the mask (640 x 960 with `fullMask`, else 640 x 800, leaving the
    /// bottom strip of the tool bar uncovered) and the background ("pop_title.png" for type
    /// 1, "diban_popui.png" otherwise) at as3 (46, 45).
    void initType(int type, bool fullMask);
    /// The title in outlined yellow, 548 x 70 at the background's top.
    void setTitle(const std::string& text);
    /// Adds (true) or removes (false) the close button "btn_fanhui.png" at as3 (462, 25).
    void setNeedClose(bool needClose);
    [[nodiscard]] bool getNeedClose() const { return m_needClose; }

    /// as3 y of the bottom button row: type 0 under the background (+ 20), type 1 at
    /// background y + 650, any other type at background y + 620. Reads this popup's type.
    [[nodiscard]] float getBottomButtonPosY() const;
    [[nodiscard]] static float getLeftButtonX() { return 125; }
    [[nodiscard]] static float getCenterButtonX() { return 241; }
    [[nodiscard]] static float getRightButtonX() { return 370; }

    /// The close button's handler: calls `returnHandler()`.
    void onReturn(engine::Object* sender, engine::ControlEvents event);
    /// Closes the popup; nothing here.
    virtual void returnHandler() {}

    [[nodiscard]] int getType() const { return m_type; }
    [[nodiscard]] MaskImage* getMask() const { return m_mask; }
    [[nodiscard]] WQImage* getBackground() const { return m_background; }
    [[nodiscard]] WQButton* getCloseButton() const { return m_closeButton; }
    [[nodiscard]] WQLabel* getTitleLabel() const { return m_title; }

protected:
    PopUI();

private:
    [[nodiscard]] float backgroundX() const;
    [[nodiscard]] float backgroundY() const;

    int m_type = 0;
    MaskImage* m_mask = nullptr;
    WQImage* m_background = nullptr;
    WQButton* m_closeButton = nullptr;
    WQLabel* m_title = nullptr;
    bool m_needClose = false;
};
