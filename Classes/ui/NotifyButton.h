#pragma once

#include <string>

#include "ui/NotifyBadge.h"
#include "ui/WQButton.h"

/// A button with a count badge at its top-left corner (the main screen's tool bar).
class NotifyButton : public WQButton {
public:
    /// A button showing the 9-slice of the sprite frame `image` (the name taken as it is) at
    /// that picture's size, with `title` as its caption; `unused` has no effect. Not placed.
    /// Autoreleased; a missing frame gives an empty button (logged).
    static NotifyButton* create(const std::string& image, const std::string& title, const std::string& unused = "");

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
    NotifyButton() = default;

private:
    NotifyBadge m_badge;
};
