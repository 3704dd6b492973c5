#pragma once

#include <string>

#include "ui/NotifyBadge.h"
#include "ui/TabButton.h"

/// A tab button with a count badge at its top-right corner, above its title.
class NotifyTabButton : public TabButton {
public:
    /// An empty button at as3 (0, 0), autoreleased; filled by initView.
    static NotifyTabButton* create();

    /// Builds nothing here; subclasses add their look.
    virtual void wqviewinit() {}
    /// Shows the badge with `text`.
    void showNotify(const std::string& text);
    /// Shows the badge with the count in decimal.
    void showNotify(int count);
    /// Removes the badge; nothing without one.
    void hideNotify();

    [[nodiscard]] const NotifyBadge& getBadge() const { return m_badge; }

protected:
    NotifyTabButton() = default;

private:
    NotifyBadge m_badge;
};
