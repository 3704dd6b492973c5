/*
 * Switches between a full-screen panel and the one it covers. setBackUI hides the covered panel,
 * and the bar's back button runs onBackBarClicked, which brings it back or calls the home screen
 * function shared by all these panels. The back bar is built on the first showBackBar, so a
 * showBackBtn choice made earlier is kept in a flag and applied then.
 */
#include "ui/FullScreenUI.h"

#include "ui/BackBarUI.h"

namespace {
FullScreenUI::HomeScreen s_homeScreen = nullptr;
}

void FullScreenUI::setHomeScreen(HomeScreen show) { s_homeScreen = show; }

FullScreenUI* FullScreenUI::create() { return finishCreate(new FullScreenUI()); }

void FullScreenUI::wqviewinit() {
    if (WQLayer* back = m_backUI.get()) back->setVisible(false);
}

void FullScreenUI::setBackUI(WQLayer* panel, bool replace) {
    // Null without `replace` keeps the earlier panel, which is then hidden again.
    if (replace || panel) m_backUI.reset(panel);
    if (WQLayer* back = m_backUI.get()) back->setVisible(false);
}

void FullScreenUI::setVisible(bool visible) {
    WQLayer::setVisible(visible);
    if (visible) refresh();
}

void FullScreenUI::onBackBarClicked(engine::Object* object) {
    setVisible(false);
    WQLayer* back = m_backUI.get();
    // A panel that is alive but has no parent would not appear, so it counts as gone.
    if (back && back->getParent())
        back->setVisible(true);
    else if (s_homeScreen)
        s_homeScreen();
    if (object) object->release();
}

void FullScreenUI::showBackBar(const std::string& title) {
    if (m_backBar) {
        m_backBar->setVisible(true);
        return;
    }
    m_backBar = BackBarUI::create();
    m_backBar->showBackBtn(m_showBackButton);
    m_backBar->setxas3(0);
    m_backBar->setyas3(0);
    m_backBar->settitleImgRes(title.find('.') == std::string::npos ? title + ".png" : title);
    addChild(m_backBar);
    m_backBar->setCallback(this, engine::callfuncO(&FullScreenUI::onBackBarClicked));
}

void FullScreenUI::hideBackBar() {
    if (!m_backBar) return;
    m_backBar->removeFromParentAndCleanup(true);
    m_backBar = nullptr;
}

void FullScreenUI::showBackBtn(bool show) {
    m_showBackButton = show;
    if (m_backBar) m_backBar->showBackBtn(show);
}
