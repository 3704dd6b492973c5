#pragma once

#include <string>

namespace engine {
class Node;
}
class WQImage;
class WQLabel;

/// The count badge of the notify buttons: a round picture at a top corner of its button with
/// a short yellow text centred on it. Made on first show; hide removes both.
class NotifyBadge {
public:
    enum class Corner { TopLeft, TopRight };

    /// Shows `text` on the badge of `button`, making the badge first when there is none.
    void show(engine::Node* button, const std::string& text, Corner corner, int badgeZ, int labelZ);
    /// Removes the badge and its label (with cleanup); nothing when there is none.
    void hide();

    [[nodiscard]] WQImage* getBadge() const { return m_badge; }
    [[nodiscard]] WQLabel* getLabel() const { return m_label; }

private:
    WQImage* m_badge = nullptr;
    WQLabel* m_label = nullptr;
};
