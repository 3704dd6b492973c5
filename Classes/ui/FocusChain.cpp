/*
 * Moves the keyboard through a form's boxes on Tab and Return, and presses the form's button after
 * the last one. Keys pressed in a box arrive at editBoxKeyPressed, while a Tab with no box editing
 * arrives at idleTab, which picks a chain from a shared list. Both use moveFocus, which works on a
 * fresh snapshot of the boxes on screen. The shared list holds chains weakly, so whoever builds
 * one has to retain it.
 */
#include "ui/FocusChain.h"

#include <algorithm>

#include "engine/event/IMEDispatcher.h"
#include "engine/widget/ControlButton.h"

namespace {

/// Every chain made, oldest first (weakly).
std::vector<engine::WeakRef<FocusChain>>& chains() {
    static std::vector<engine::WeakRef<FocusChain>> all;
    return all;
}

void forgetGone() {
    auto& all = chains();
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& ref) { return ref.expired(); }), all.end());
}

}  // namespace

FocusChain* FocusChain::create() {
    auto* chain = new FocusChain();
    forgetGone();
    chains().emplace_back(chain);
    engine::IMEDispatcher::getInstance()->setIdleTabHandler(&FocusChain::idleTab);
    return static_cast<FocusChain*>(chain->autorelease());
}

void FocusChain::idleTab(bool backward) {
    forgetGone();
    // A copy, because opening a keyboard may run code that creates a chain and so changes the
    // shared list.
    const std::vector<engine::WeakRef<FocusChain>> all = chains();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        FocusChain* chain = it->get();
        if (chain && !chain->liveBoxes().empty()) {
            engine::RetainGuard keep(chain);
            chain->moveFocus(nullptr, backward);
            return;
        }
    }
}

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
    // With 3 boxes, forward from index 2 gives (2 + 1) % 3 = 0 and backward from 0 gives (0 + 2) %
    // 3 = 2; adding count - 1 avoids a negative index. A `from` that is null or not shown is not
    // found and keeps the starting value above.
    if (at != boxes.end()) next = ((at - boxes.begin()) + (backward ? count - 1 : 1)) % count;
    engine::EditBox* target = boxes[static_cast<std::size_t>(next)];
    // With a single box the target is `from` itself, which counts as success without opening its
    // keyboard again.
    return target == from || target->openKeyboard();
}

bool FocusChain::submit() {
    engine::ControlButton* button = m_submit.get();
    if (!button || !button->isEnabled() || !button->isRunning() || !button->isVisibleInTree()) return false;
    button->sendActionsForControlEvents(engine::ControlEvent::kTouchUpInside);
    return true;
}

bool FocusChain::editBoxKeyPressed(engine::EditBox* box, engine::EditBoxKey key) {
    // Form code run by the keyboard change or the button may drop the chain, so it holds itself
    // until the end.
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
