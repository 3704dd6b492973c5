/*
 * Lays out a popup frame from a given size and adds the title and close button on demand. create
 * runs initData before finishCreate, so a subclass's view step finds the panel in place. A tap on
 * the close button goes through onReturn to the virtual returnHandler, which a subclass overrides
 * to act on it.
 */
#include "ui/ScalePopUI.h"

#include "core/DesignSize.h"
#include "ui/CommonTitleBgUI.h"
#include "ui/MaskImage.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

ScalePopUI::ScalePopUI() { setTouchPriority(kTouchPriority); }

ScalePopUI* ScalePopUI::create(float width, float height, bool fullMask) {
    auto* popup = new ScalePopUI();
    popup->initData(width, height, fullMask);
    return finishCreate(popup);
}

void ScalePopUI::initData(float width, float height, bool fullMask) {
    // Expects a popup without children: the pointers are cleared, but nothing is removed from the
    // layer.
    m_panel = nullptr;
    m_closeButton = nullptr;
    m_title = nullptr;
    m_needClose = false;
    // The size must be stored before getPanelX and getPanelY are used; 500 x 400 gives the corner
    // (70, 280).
    m_panelWidth = width;
    m_panelHeight = height;

    m_mask = MaskImage::addScreenDim(this, fullMask ? design_size::kHeight : 780);
    m_panel = WQScale9Image::createScaleImage(CommonTitleBgUI::BACKGROUND_FRAME, width, height);
    if (m_panel) {
        m_panel->setxas3(getPanelX());
        m_panel->setyas3(getPanelY());
        addChild(m_panel);
    }
}

void ScalePopUI::setTitle(const std::string& text) {
    if (m_title) {
        m_title->setString(text);
        return;
    }
    m_title = TextFieldManager::createEdgeYellowText(m_panelWidth, 70, text);
    m_title->setfontSize(44);
    // Centred on the panel, 120 points above its centre (as3 y grows downward).
    m_title->setxas3(getPanelX());
    // The 35 is half the title's height, turning its centre into a top edge. For a panel 400 high
    // this is 280 + 200 - 120 - 35 = 325.
    m_title->setyas3(getPanelY() + m_panelHeight / 2 - 120 - 35);
    addChild(m_title);
}

void ScalePopUI::setNeedClose(bool needClose) {
    m_needClose = needClose;
    if (needClose) {
        // A repeated true keeps the existing button instead of stacking a second one.
        if (m_closeButton) return;
        m_closeButton = WQButton::create("btn_fanhui.png");
        m_closeButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&ScalePopUI::onReturn),
                                                           engine::ControlEvent::kTouchUpInside);
        m_closeButton->setxas3(getPanelX() + m_panelWidth - m_closeButton->getwidth());
        m_closeButton->setyas3(getPanelY() - 20);
        addChild(m_closeButton);
        return;
    }
    if (!m_closeButton) return;
    m_closeButton->removeTargetWithActionForControlEvents(this, engine::controlSelector(&ScalePopUI::onReturn),
                                                          engine::ControlEvent::kTouchUpInside);
    m_closeButton->removeFromParentAndCleanup(true);
    // Removal gives up the parent's reference, so the pointer is cleared and a later true builds a
    // new button.
    m_closeButton = nullptr;
}

void ScalePopUI::onReturn(engine::Object* /*sender*/, engine::ControlEvents /*event*/) { returnHandler(); }
