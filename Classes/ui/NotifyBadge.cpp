/*
 * Keeps one picture and one label as siblings on a button, created together by the first show and
 * reused by later ones. The pointers double as the "already built" state, so hide clears both to
 * let the next show build again.
 */
#include "ui/NotifyBadge.h"

#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

constexpr engine::Color3B kBadgeTextColor{255, 255, 0};

}  // namespace

void NotifyBadge::show(engine::Node* button, const std::string& text, Corner corner, int badgeZ, int labelZ) {
    if (!button) return;
    // The button, corner and z orders matter only for this first build; until hide runs, later
    // calls change just the text.
    if (!m_badge) {
        m_badge = WQImage::create("notify_bk.png");
        if (!m_badge) return;
        const engine::Size size = button->getContentSize();
        const float halfWidth = m_badge->getwidth() / 2;
        // On a button 200 wide with a badge 40 wide, x is 20 for TopLeft and 180 for TopRight.
        const float x = corner == Corner::TopLeft ? halfWidth : size.width - halfWidth;
        m_badge->setPosition(x, size.height - m_badge->getheight() / 2);
        button->addChild(m_badge, badgeZ);
        m_label = WQLabel::create(45, 47, "", TextFieldManager::DEFAULT_FONT, 16, kBadgeTextColor, true, false);
        button->addChild(m_label, labelZ);
    }
    m_label->setString(text);
    m_label->setPosition(m_badge->getPosition());
}

void NotifyBadge::hide() {
    if (m_badge) m_badge->removeFromParentAndCleanup(true);
    if (m_label) m_label->removeFromParentAndCleanup(true);
    m_badge = nullptr;
    m_label = nullptr;
}
