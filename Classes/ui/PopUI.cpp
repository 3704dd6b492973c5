/*
 * Assembles the shared frame of a popup: a dim mask, a background, and an optional title and close
 * button placed relative to that background. initType has to run before the title or close button
 * is added, since it resets their pointers and makes the background they are measured from. A
 * click on the close button goes through onReturn to the virtual returnHandler, where a subclass
 * does the closing.
 */
#include "ui/PopUI.h"

#include "core/DesignSize.h"
#include "ui/MaskImage.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
// Centres the background across the screen: (640 - 548) / 2 = 46.
constexpr float kBackgroundX = (design_size::kWidth - PopUI::DIBAN_WIDTH) / 2;
constexpr float kBackgroundY = 45;
constexpr float kFullMaskHeight = design_size::kHeight;
constexpr float kToolBarFreeMaskHeight = 800;
}  // namespace

PopUI::PopUI() { setTouchPriority(kTouchPriority); }

void PopUI::initType(int type, bool fullMask) {
    // The static is overwritten by the next popup's initType, so this popup's layout relies on its
    // own m_type.
    _type = type;
    m_type = type;
    // The pointers are cleared without removing any child, which is why a popup runs this only
    // once.
    m_background = nullptr;
    m_closeButton = nullptr;
    m_title = nullptr;
    m_needClose = false;

    // The mask is added ahead of the background so that it lies beneath it.
    m_mask = MaskImage::addScreenDim(this, fullMask ? kFullMaskHeight : kToolBarFreeMaskHeight);
    m_background = WQImage::create(type == 1 ? "pop_title.png" : "diban_popui.png");
    if (m_background) {
        m_background->setxas3(kBackgroundX);
        m_background->setyas3(kBackgroundY);
        addChild(m_background);
    }
}

// The fixed position stands in when the background picture could not be made, so the title and
// buttons keep their places.
float PopUI::backgroundX() const { return m_background ? m_background->getxas3() : kBackgroundX; }

float PopUI::backgroundY() const { return m_background ? m_background->getyas3() : kBackgroundY; }

void PopUI::setTitle(const std::string& text) {
    // A second title rewrites the existing label, so only one is ever added.
    if (m_title) {
        m_title->setString(text);
        return;
    }
    m_title = TextFieldManager::createEdgeYellowText(DIBAN_WIDTH, 70, text);
    m_title->setfontSize(44);
    m_title->setxas3(backgroundX());
    m_title->setyas3(backgroundY() + 5);
    addChild(m_title);
}

void PopUI::setNeedClose(bool needClose) {
    m_needClose = needClose;
    if (needClose) {
        // Repeated calls with true keep the button already there.
        if (m_closeButton) return;
        m_closeButton = WQButton::create("btn_fanhui.png");
        m_closeButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&PopUI::onReturn),
                                                           engine::ControlEvent::kTouchUpInside);
        m_closeButton->setxas3(backgroundX() + 416);
        m_closeButton->setyas3(backgroundY() - 20);
        addChild(m_closeButton);
        return;
    }
    if (!m_closeButton) return;
    m_closeButton->removeTargetWithActionForControlEvents(this, engine::controlSelector(&PopUI::onReturn),
                                                          engine::ControlEvent::kTouchUpInside);
    m_closeButton->removeFromParentAndCleanup(true);
    // Must be null again, or a later setNeedClose(true) would return early and add no button.
    m_closeButton = nullptr;
}

float PopUI::getBottomButtonPosY() const {
    switch (m_type) {
        case 0:
            // With y 45 and the fallback height 596 this gives 661; at the same y, type 1 gives
            // 695 and the other types 665.
            return backgroundY() + (m_background ? m_background->getheight() : DIBAN_HEIGHT) + 20;
        case 1:
            return backgroundY() + 650;
        default:
            return backgroundY() + 620;
    }
}

void PopUI::onReturn(engine::Object* /*sender*/, engine::ControlEvents /*event*/) { returnHandler(); }
