#pragma once

#include <string>

/// Names of the formation screen, defined here so that the card icons can post them before
/// the screen itself exists.
class FormationPanel {
public:
    FormationPanel() = delete;
    /// Opens the formation view of a slot: [boxed formation, slot, boxed position].
    static inline const std::string SHOWFORMATIONVIEW = "showformationview";
};
