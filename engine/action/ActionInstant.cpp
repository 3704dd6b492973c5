/*
 * Actions that do all their work in a single update, reached through step or called directly by a
 * composite such as a sequence. Callbacks hold their object weakly and retain it only while the
 * call runs, and the node actions do nothing when no target is set.
 */
#include "engine/action/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::step(float /*dt*/) { update(1.0f); }

CallFunc* CallFunc::create(Object* target, SelCallFunc selector) {
    auto* action = new CallFunc();
    action->m_callee.reset(target);
    action->m_selector = selector;
    action->autorelease();
    return action;
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->m_function = std::move(function);
    action->autorelease();
    return action;
}

// A stored function takes precedence over the object and selector.
void CallFunc::update(float /*t*/) {
    if (m_function) {
        auto function = m_function;  // the call may release this action
        function();
        return;
    }
    Object* callee = m_callee.get();
    if (!callee || !m_selector) return;
    RetainGuard keep(callee);
    (callee->*m_selector)();
}

CallFuncN* CallFuncN::create(Object* target, SelCallFuncN selector) {
    auto* action = new CallFuncN();
    action->m_callee.reset(target);
    action->m_selector = selector;
    action->autorelease();
    return action;
}

void CallFuncN::update(float /*t*/) {
    Object* callee = m_callee.get();
    // Read into a local because the callback may stop this action, which clears m_target.
    Node* node = m_target;
    if (!callee || !m_selector) return;
    RetainGuard keep(callee);
    RetainGuard keepNode(node);
    (callee->*m_selector)(node);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf(cleanup);
    action->autorelease();
    return action;
}

// Removal may end this action's own run, so nothing here touches m_target after the call.
void RemoveSelf::update(float /*t*/) {
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float /*t*/) {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float /*t*/) {
    if (m_target) m_target->setVisible(false);
}

}  // namespace engine
