/*
 * Adds a count badge to a tab button by forwarding to a NotifyBadge member.
 */
#include "ui/NotifyTabButton.h"

namespace {

// The label is one level above the badge picture so that the count is drawn over it.
constexpr int kBadgeZ = 3;
constexpr int kLabelZ = 4;

}  // namespace

NotifyTabButton* NotifyTabButton::create() {
    auto* button = new NotifyTabButton();
    if (!initEmpty(button)) {
        button->release();
        return nullptr;
    }
    return static_cast<NotifyTabButton*>(button->autorelease());
}

void NotifyTabButton::showNotify(const std::string& text) {
    m_badge.show(this, text, NotifyBadge::Corner::TopRight, kBadgeZ, kLabelZ);
}

void NotifyTabButton::showNotify(int count) { showNotify(std::to_string(count)); }

void NotifyTabButton::hideNotify() { m_badge.hide(); }
