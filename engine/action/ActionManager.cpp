/*
 * Keeps a list of running actions for each node and drives it from one repeating scheduler
 * function. Adding an action retains it, starts it and makes sure that function exists; each tick
 * steps the node's actions, then stops and releases those that are done. While a tick walks a
 * list, removal by action, tag or node only nulls slots, and the tick compacts the list
 * afterwards. Once a tick or such a removal leaves the list empty, the entry and its scheduler
 * function are dropped together.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/event/Scheduler.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
const char* const kStepKey = "ActionManager::step";
}  // namespace

ActionManager* ActionManager::getInstance() {
    static ActionManager manager;
    return &manager;
}

// Keeps one function per node: if it is already scheduled, the call changes nothing and `paused`
// is ignored.
void ActionManager::scheduleStep(Node* target, bool paused) {
    auto* scheduler = Scheduler::getInstance();
    if (scheduler->isScheduledFunction(target, kStepKey)) return;
    scheduler->scheduleFunction(
        target, kStepKey, [this, target](float dt) { step(target, dt); }, 0.0f, Scheduler::kRepeatForever, 0.0f,
        paused);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->getTarget()) {
        log("ActionManager: refused an action that is already running");
        return;
    }
    auto& entry = m_entries[target];
    if (!entry) entry = std::make_unique<Entry>();
    // This is the manager's own reference; whichever path takes the action out of its slot must
    // release it once.
    action->retain();
    entry->actions.push_back(action);
    entry->addedAt.push_back(Director::getInstance()->getTotalFrames());
    action->startWithTarget(target);
    scheduleStep(target, paused);
}

// Closes the gaps in both parallel vectors and keeps the order: actions [a, null, c] become [a,
// c], with their frame numbers moved alongside. It shifts indices, so it must not run while step()
// is looping.
void ActionManager::compact(Entry& entry) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < entry.actions.size(); ++i) {
        if (!entry.actions[i]) continue;
        entry.actions[out] = entry.actions[i];
        entry.addedAt[out] = entry.addedAt[i];
        ++out;
    }
    entry.actions.resize(out);
    entry.addedAt.resize(out);
}

void ActionManager::step(Node* target, float dt) {
    // A timer can outlive its entry, as after removeAllActions(); its next tick ends here and
    // unschedules it.
    auto it = m_entries.find(target);
    if (it == m_entries.end()) {
        Scheduler::getInstance()->unscheduleFunction(target, kStepKey);
        return;
    }
    Entry* entry = it->second.get();
    RetainGuard keepNode(target);  // an action may remove the node from its parent
    const unsigned long frame = Director::getInstance()->getTotalFrames();
    entry->stepping = true;
    // Indexing and reading the size anew each round matter, because an action may add others to
    // this node and make the vectors reallocate.
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        Action* action = entry->actions[i];
        // An action added in frame 100 is skipped while the frame count is 100 and first stepped
        // at 101.
        if (!action || entry->addedAt[i] >= frame) continue;
        RetainGuard keepAction(action);
        action->step(dt);
        // If the action was removed during its own step, its slot is already null and its
        // reference given up; comparing the slot again prevents a second release.
        if (entry->actions[i] == action && action->isDone()) {
            // Emptied before stop(), so that code run from there no longer finds the action in the
            // list.
            entry->actions[i] = nullptr;
            action->stop();
            action->release();
        }
    }
    entry->stepping = false;
    compact(*entry);
    if (entry->actions.empty()) {
        m_entries.erase(target);
        Scheduler::getInstance()->unscheduleFunction(target, kStepKey);
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getTarget()) return;
    auto it = m_entries.find(action->getTarget());
    if (it == m_entries.end()) return;
    Entry& entry = *it->second;
    auto slot = std::find(entry.actions.begin(), entry.actions.end(), action);
    if (slot == entry.actions.end()) return;
    *slot = nullptr;
    // Copied now because unscheduling needs the node after the action has been stopped and
    // released.
    Node* target = action->getTarget();
    action->stop();
    action->release();
    if (!entry.stepping) {
        compact(entry);
        if (entry.actions.empty()) {
            m_entries.erase(it);
            Scheduler::getInstance()->unscheduleFunction(target, kStepKey);
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = m_entries.find(target);
    if (it == m_entries.end()) return;
    Entry& entry = *it->second;
    for (Action*& slot : entry.actions) {
        Action* action = slot;
        if (!action) continue;
        slot = nullptr;
        action->stop();
        action->release();
    }
    // During a tick the entry has to stay, since step() still holds a pointer to it and erases it
    // after its loop.
    if (!entry.stepping) {
        m_entries.erase(it);
        Scheduler::getInstance()->unscheduleFunction(target, kStepKey);
    }
}

// Returns the first match in the order of adding, so removeActionByTag() takes out one action per
// call even if several share the tag.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = m_entries.find(target);
    if (it == m_entries.end()) return nullptr;
    for (Action* action : it->second->actions)
        if (action && action->getTag() == tag) return action;
    return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = m_entries.find(target);
    if (it == m_entries.end()) return 0;
    return static_cast<int>(std::count_if(it->second->actions.begin(), it->second->actions.end(),
                                          [](const Action* a) { return a != nullptr; }));
}

void ActionManager::reschedule(Node* target, bool paused) {
    auto it = m_entries.find(target);
    if (it != m_entries.end() && !it->second->actions.empty()) scheduleStep(target, paused);
}

void ActionManager::removeAllActions() {
    // Moving the map out first means that lookups made from stop() find no entries. The scheduler
    // functions are not removed here; step() does that when it finds no entry.
    auto entries = std::move(m_entries);
    m_entries.clear();
    for (auto& [target, entry] : entries) {
        for (Action* action : entry->actions) {
            if (!action) continue;
            action->stop();
            action->release();
        }
        entry->actions.clear();
    }
}

}  // namespace engine
