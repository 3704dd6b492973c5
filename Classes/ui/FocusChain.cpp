#include "ui/FocusChain.h"

#include <algorithm>

#include "engine/widget/ControlButton.h"

FocusChain* FocusChain::create() { return static_cast<FocusChain*>((new FocusChain())->autorelease()); }

void FocusChain::addBox(engine::EditBox* box) {
    if (!box) return;
    m_boxes.emplace_back(box);
    box->setKeyDelegate(this);
}

void FocusChain::setSubmitButton(engine::ControlButton* button) { m_submit.reset(button); }

std::vector<engine::EditBox*> FocusChain::liveBoxes() const {
    std::vector<engine::EditBox*> boxes;
    for (const auto& ref : m_boxes)
        if (engine::EditBox* box = ref.get(); box && box->isRunning() && box->isVisibleInTree()) boxes.push_back(box);
    return boxes;
}

bool FocusChain::moveFocus(engine::EditBox* from, bool backward) {
    const std::vector<engine::EditBox*> boxes = liveBoxes();
    if (boxes.empty()) return false;
    const auto at = std::find(boxes.begin(), boxes.end(), from);
    const auto count = static_cast<long>(boxes.size());
    long next = backward ? count - 1 : 0;
    if (at != boxes.end()) next = ((at - boxes.begin()) + (backward ? count - 1 : 1)) % count;
    engine::EditBox* target = boxes[static_cast<std::size_t>(next)];
    return target == from || target->openKeyboard();
}

bool FocusChain::submit() {
    engine::ControlButton* button = m_submit.get();
    if (!button || !button->isEnabled() || !button->isRunning() || !button->isVisibleInTree()) return false;
    button->sendActionsForControlEvents(engine::ControlEvent::kTouchUpInside);
    return true;
}

bool FocusChain::editBoxKeyPressed(engine::EditBox* box, engine::EditBoxKey key) {
    engine::RetainGuard self(this);
    if (key != engine::EditBoxKey::Return) {
        moveFocus(box, key == engine::EditBoxKey::BackTab);
        return true;
    }
    const std::vector<engine::EditBox*> boxes = liveBoxes();
    if (!boxes.empty() && boxes.back() != box) return moveFocus(box, false);
    // The last box: editing ends, then the form goes ahead as if its button were tapped.
    box->closeKeyboard();
    submit();
    return true;
}
