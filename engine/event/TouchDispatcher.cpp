/*
 * Turns touch points into Touch objects that live from began to end or cancel, and passes them to
 * targeted receivers first, then to standard ones. Receiver changes go through m_pending: they
 * apply at once when no dispatch runs, otherwise when the outermost dispatch finishes, so both
 * lists keep their shape while being walked. m_nextOrder numbers the registrations and stamps each
 * new touch, which shows later whether a standard receiver was there when the touch began.
 */
#include "engine/event/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

TouchDispatcher* TouchDispatcher::getInstance() {
    static TouchDispatcher dispatcher;
    return &dispatcher;
}

bool TouchDispatcher::hasNode(const std::vector<Receiver>& list, const Node* node) {
    return std::any_of(list.begin(), list.end(), [node](const Receiver& r) { return r.node.get() == node; });
}

void TouchDispatcher::insertSorted(std::vector<Receiver>& list, Receiver receiver) {
    // upper_bound places the newcomer after its equals, which keeps registration order: a 5 added
    // to 0, 5, 5, 10 lands just before the 10.
    auto pos = std::upper_bound(list.begin(), list.end(), receiver.priority,
                                [](int priority, const Receiver& r) { return priority < r.priority; });
    list.insert(pos, std::move(receiver));
}

void TouchDispatcher::apply(const Change& change) {
    if (change.add) {
        Node* node = change.node.get();
        // The node may have been destroyed while the change was waiting.
        if (!node) return;
        auto& list = change.targeted ? m_targeted : m_standard;
        // The first registration wins, with its priority and swallow setting. Changing either
        // takes a removal followed by an add.
        if (hasNode(list, node)) return;
        Receiver receiver;
        receiver.node.reset(node);
        receiver.priority = change.priority;
        receiver.swallows = change.swallows;
        receiver.order = ++m_nextOrder;
        insertSorted(list, std::move(receiver));
        return;
    }
    // A removal covers both lists, whatever the change's targeted flag says.
    const void* address = change.node.address();
    auto matches = [address](const Receiver& r) { return r.node.address() == address; };
    m_targeted.erase(std::remove_if(m_targeted.begin(), m_targeted.end(), matches), m_targeted.end());
    m_standard.erase(std::remove_if(m_standard.begin(), m_standard.end(), matches), m_standard.end());
}

void TouchDispatcher::applyChanges() {
    // Applying may not add changes, but be safe against it.
    while (!m_pending.empty()) {
        // Changes apply in the order they were queued, so a remove followed by an add of the same
        // node re-registers it. The new entry has a new order number and no claims.
        std::vector<Change> pending;
        pending.swap(m_pending);
        for (const Change& change : pending) apply(change);
    }
    auto expired = [](const Receiver& r) { return r.node.expired(); };
    m_targeted.erase(std::remove_if(m_targeted.begin(), m_targeted.end(), expired), m_targeted.end());
    m_standard.erase(std::remove_if(m_standard.begin(), m_standard.end(), expired), m_standard.end());
}

void TouchDispatcher::addTargetedReceiver(Node* node, int priority, bool swallows) {
    if (!node) return;
    m_pending.push_back({true, true, WeakRef<Node>(node), priority, swallows});
    if (m_depth == 0) applyChanges();
}

void TouchDispatcher::addStandardReceiver(Node* node, int priority) {
    if (!node) return;
    m_pending.push_back({true, false, WeakRef<Node>(node), priority, false});
    if (m_depth == 0) applyChanges();
}

void TouchDispatcher::removeReceiver(Node* node) {
    if (!node) return;
    m_pending.push_back({false, false, WeakRef<Node>(node), 0, false});
    if (m_depth == 0) applyChanges();
}

void TouchDispatcher::removeAllReceivers() {
    // A node in both lists queues two removals; the first clears both entries and the second finds
    // nothing.
    for (const Receiver& r : m_targeted) m_pending.push_back({false, true, r.node, 0, false});
    for (const Receiver& r : m_standard) m_pending.push_back({false, false, r.node, 0, false});
    if (m_depth == 0) applyChanges();
}

// Reads the list and not the queue: during a dispatch a node just added still gives false, and one
// just removed still gives true.
bool TouchDispatcher::isTargetedReceiver(const Node* node) const { return node && hasNode(m_targeted, node); }

bool TouchDispatcher::isStandardReceiver(const Node* node) const { return node && hasNode(m_standard, node); }

// For a node registered both ways, the targeted priority is the one returned.
int TouchDispatcher::priorityOf(const Node* node, int fallback) const {
    for (const auto* list : {&m_targeted, &m_standard})
        for (const Receiver& r : *list)
            if (node && r.node.get() == node) return r.priority;
    return fallback;
}

void TouchDispatcher::touchesBegan(const std::vector<TouchPoint>& touches) { dispatch(Phase::Began, touches); }
void TouchDispatcher::touchesMoved(const std::vector<TouchPoint>& touches) { dispatch(Phase::Moved, touches); }
void TouchDispatcher::touchesEnded(const std::vector<TouchPoint>& touches) { dispatch(Phase::Ended, touches); }
void TouchDispatcher::touchesCancelled(const std::vector<TouchPoint>& touches) { dispatch(Phase::Cancelled, touches); }

// Runs one phase for a batch of points: resolve them to touches, serve the targeted receivers,
// filter, serve the standard ones, then forget finished touches. A receiver may start another
// dispatch from its callback; m_depth makes only the outermost one apply queued changes.
void TouchDispatcher::dispatch(Phase phase, const std::vector<TouchPoint>& points) {
    if (!m_enabled) return;
    std::vector<Touch*> touches;
    for (const TouchPoint& p : points) {
        auto it = m_touches.find(p.id);
        if (phase == Phase::Began) {
            if (it != m_touches.end()) continue;  // a second began without an end: ignored
            auto* touch = new Touch(p.id, p.location);
            // The map keeps the reference that comes from new until the touch ends. The stamp is
            // the number of the latest registration so far.
            m_touches[p.id] = {touch, false, m_nextOrder};
            touches.push_back(touch);
        } else {
            // An id with no began on record is ignored, such as a finger put down while
            // dispatching was off.
            if (it == m_touches.end()) continue;
            it->second.touch->moveTo(p.location);
            touches.push_back(it->second.touch);
        }
    }
    if (touches.empty()) return;
    // A nested dispatch may end a touch and release the map's reference, so this call holds its
    // own until its last line.
    for (Touch* t : touches) t->retain();
    ++m_depth;

    const std::vector<Touch*> all = touches;  // the targeted phase takes out swallowed touches
    dispatchTargeted(phase, touches);
    std::vector<Touch*> open;
    for (Touch* t : touches) {
        // Looks each touch up again, because a callback may have ended it or its id may now belong
        // to a new touch. The swallowed flag matters after the began phase, when the targeted pass
        // no longer takes touches out of the list.
        auto it = m_touches.find(t->getId());
        if (it != m_touches.end() && it->second.touch == t && !it->second.swallowed) open.push_back(t);
    }
    if (!open.empty()) dispatchStandard(phase, open);

    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (Touch* t : all) {
            auto it = m_touches.find(t->getId());
            if (it == m_touches.end() || it->second.touch != t) continue;
            // Clears claims that were not consumed by the targeted pass. Ids come back with later
            // fingers, and a leftover claim would give its receiver a touch it never accepted.
            for (auto* list : {&m_targeted, &m_standard})
                for (Receiver& r : *list)
                    r.claimed.erase(std::remove(r.claimed.begin(), r.claimed.end(), t->getId()), r.claimed.end());
            m_touches.erase(it);
            t->release();
        }
    }
    --m_depth;
    if (m_depth == 0) applyChanges();
    // Walks the full copy, since swallowed touches have left the other list but were retained too.
    for (Touch* t : all) t->release();
}

void TouchDispatcher::dispatchTargeted(Phase phase, std::vector<Touch*>& touches) {
    // The list does not change during a dispatch (changes wait), so indexes stay valid.
    for (std::size_t i = 0; i < m_targeted.size() && !touches.empty(); ++i) {
        Receiver& receiver = m_targeted[i];
        Node* node = receiver.node.get();
        if (!node) continue;
        RetainGuard keep(node);
        if (phase == Phase::Began) {
            // Each receiver is offered what earlier ones left. If the first swallows touch 1 of 1
            // and 2, the next is offered only 2; a claim without swallowing leaves the touch on
            // offer, so several receivers can claim it.
            for (auto it = touches.begin(); it != touches.end();) {
                Touch* touch = *it;
                if (!node->onTouchBegan(touch)) {
                    ++it;
                    continue;
                }
                receiver.claimed.push_back(touch->getId());
                if (!receiver.swallows) {
                    ++it;
                    continue;
                }
                m_touches[touch->getId()].swallowed = true;
                it = touches.erase(it);
            }
            continue;
        }
        for (Touch* touch : touches) {
            auto claim = std::find(receiver.claimed.begin(), receiver.claimed.end(), touch->getId());
            if (claim == receiver.claimed.end()) continue;
            if (phase == Phase::Moved) {
                node->onTouchMoved(touch);
            } else {
                // The claim goes before the callback, so the end is delivered once even if the
                // callback dispatches again.
                receiver.claimed.erase(claim);
                if (phase == Phase::Ended)
                    node->onTouchEnded(touch);
                else
                    node->onTouchCancelled(touch);
            }
            if (!receiver.node.get()) break;
        }
    }
}

std::vector<Touch*> TouchDispatcher::seenBy(const Receiver& receiver, const std::vector<Touch*>& touches) const {
    std::vector<Touch*> seen;
    for (Touch* touch : touches) {
        auto it = m_touches.find(touch->getId());
        // A touch stamped 4 is seen by the receiver numbered 4, the last one registered before it
        // began, but not by number 5.
        if (it != m_touches.end() && it->second.lastOrderAtBegin >= receiver.order) seen.push_back(touch);
    }
    return seen;
}

void TouchDispatcher::dispatchStandard(Phase phase, const std::vector<Touch*>& touches) {
    for (std::size_t i = 0; i < m_standard.size(); ++i) {
        Node* node = m_standard[i].node.get();
        if (!node) continue;
        RetainGuard keep(node);
        // No filter is needed for new touches: their stamp is at least the number of any receiver
        // in the list.
        if (phase == Phase::Began) {
            node->onTouchesBegan(touches);
            continue;
        }
        // A receiver that appeared under a finger takes nothing of that touch: it would read
        // the end of a press meant for what was there before it as a tap of its own.
        const std::vector<Touch*> seen = seenBy(m_standard[i], touches);
        if (seen.empty()) continue;
        if (phase == Phase::Moved)
            node->onTouchesMoved(seen);
        else if (phase == Phase::Ended)
            node->onTouchesEnded(seen);
        else
            node->onTouchesCancelled(seen);
    }
}

void TouchDispatcher::setDispatchEnabled(bool enabled) {
    if (!enabled && m_enabled && !m_touches.empty()) {
        // The points are copied because dispatch erases from m_touches. The cancel has to go out
        // before m_enabled turns false, or dispatch would return at once.
        std::vector<TouchPoint> open;
        for (const auto& [id, active] : m_touches) open.push_back({id, active.touch->getLocation()});
        dispatch(Phase::Cancelled, open);
    }
    m_enabled = enabled;
}

void TouchDispatcher::reset() {
    m_targeted.clear();
    m_standard.clear();
    m_pending.clear();
    // Gives back the reference the map held for each touch; receivers get no cancel.
    for (auto& [id, active] : m_touches) active.touch->release();
    m_touches.clear();
    m_enabled = true;
}

}  // namespace engine
