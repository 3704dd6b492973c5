#pragma once

#include <vector>

#include "engine/base/Object.h"
#include "engine/widget/EditBox.h"

namespace engine {
class ControlButton;
}

/// The keyboard order of a form: its boxes in the order Tab visits them, and its main
/// button. Tab and Shift+Tab move the keyboard to the next or previous box (round the end);
/// Return in a box moves on to the next one, and in the last box presses the main button,
/// as a tap would (not while the button is disabled or not shown).
///
/// The form builds it from its boxes and keeps it (retains it); the chain holds the boxes and
/// the button weakly, and skips boxes that are gone or not shown. Tab while no box has the
/// keyboard goes to the first box (Shift+Tab: the last) of the newest chain on screen.
class FocusChain : public engine::Object, public engine::EditBoxKeyDelegate {
public:
    /// Autoreleased.
    static FocusChain* create();

    /// Appends `box` to the order; the box reports its keys to this chain.
    void addBox(engine::EditBox* box);
    /// The button Return in the last box presses (null: none).
    void setSubmitButton(engine::ControlButton* button);

    /// Gives the keyboard to the box after (or before) `from`; false when there is none to take it.
    bool moveFocus(engine::EditBox* from, bool backward);
    /// Presses the main button; false when there is none, or it is disabled or not shown.
    bool submit();

    bool editBoxKeyPressed(engine::EditBox* box, engine::EditBoxKey key) override;

private:
    FocusChain() = default;
    /// The boxes still there and shown, in order.
    [[nodiscard]] std::vector<engine::EditBox*> liveBoxes() const;
    /// Tab with no box editing: the newest chain with a box on screen takes it.
    static void idleTab(bool backward);

    std::vector<engine::WeakRef<engine::EditBox>> m_boxes;
    engine::WeakRef<engine::ControlButton> m_submit;
};
