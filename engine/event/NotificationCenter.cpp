/*
 * Keeps a list of observers for each name and calls their member functions when that name is
 * posted. Removal first marks an observer and then prunes its list, so a post already under way
 * skips it at once. While any post is running, pruning is put off: the names wait in m_dirty until
 * the outermost post ends. Targets and senders are held weakly, so registering does not keep
 * either alive.
 */
#include "engine/event/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter center;
    return &center;
}

void NotificationCenter::addObserver(Object* target, SelCallFuncO selector, const std::string& name, Object* sender) {
    if (!target || !selector) return;
    auto& list = m_byName[name];
    // A target is registered once per name: a second call is ignored even if its selector or
    // sender differs. An entry whose target is gone does not count as a duplicate.
    for (const ObserverPtr& observer : list)
        if (!observer->removed && observer->target.get() == target) return;
    auto observer = std::make_shared<Observer>();
    observer->target.reset(target);
    observer->selector = selector;
    observer->name = name;
    // Without a sender the filter stays unset, and the observer hears posts from every sender.
    if (sender) observer->sender.reset(sender);
    list.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(Object* target, const std::string& name) {
    auto found = m_byName.find(name);
    if (found == m_byName.end()) return;
    for (const ObserverPtr& observer : found->second)
        if (observer->target.address() == target) observer->removed = true;
    prune(name);
}

int NotificationCenter::removeAllObservers(Object* target) {
    int removed = 0;
    // Pruning can erase a map entry, which would break the loop over the map, so the names are
    // collected first.
    std::vector<std::string> names;
    for (auto& [name, list] : m_byName) {
        bool hit = false;
        for (const ObserverPtr& observer : list) {
            if (!observer->removed && observer->target.address() == target) {
                observer->removed = true;
                hit = true;
                ++removed;
            }
        }
        if (hit) names.push_back(name);
    }
    for (const std::string& name : names) prune(name);
    return removed;
}

void NotificationCenter::prune(const std::string& name) {
    if (m_postDepth > 0) {  // a post is iterating a snapshot; prune afterwards
        m_dirty.push_back(name);
        return;
    }
    auto found = m_byName.find(name);
    if (found == m_byName.end()) return;
    auto& list = found->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const ObserverPtr& o) { return o->removed || o->target.expired(); }),
               list.end());
    if (list.empty()) m_byName.erase(found);
}

void NotificationCenter::postNotification(const std::string& name, Object* object) {
    post(name, object, nullptr, false);
}

void NotificationCenter::postNotification(const std::string& name, Object* object, Object* sender) {
    post(name, object, sender, false);
}

int NotificationCenter::postHandingReferences(const std::string& name, Object* object) {
    return post(name, object, nullptr, true);
}

int NotificationCenter::postHandingReferences(const std::string& name, Object* object, Object* sender) {
    return post(name, object, sender, true);
}

int NotificationCenter::post(const std::string& name, Object* object, Object* sender, bool handReferences) {
    auto found = m_byName.find(name);
    if (found == m_byName.end()) return 0;
    // Copies shared pointers, not observers: additions made by a handler wait for the next post,
    // while a removal shows here through the shared flag.
    std::vector<ObserverPtr> snapshot = found->second;
    int called = 0;
    ++m_postDepth;
    for (const ObserverPtr& observer : snapshot) {
        if (observer->removed) continue;
        Object* target = observer->target.get();
        if (!target) {
            observer->removed = true;
            continue;
        }
        // The address is compared even if the sender has been destroyed, so such an observer does
        // not turn into one that hears everybody.
        if (observer->sender.wasSet() && observer->sender.address() != sender) continue;
        RetainGuard keep(target);
        // Each called observer receives its own reference and must release it. With three
        // observers called, the object is retained three times and 3 is returned.
        if (handReferences && object) object->retain();
        (target->*(observer->selector))(object);
        ++called;
    }
    --m_postDepth;
    // A post made from a handler brings the depth from 2 back to 1 and prunes nothing; the outer
    // post does it at 0.
    if (m_postDepth == 0) {
        std::vector<std::string> dirty;
        dirty.swap(m_dirty);
        // The posted name is added as well, because destroyed targets found in the loop were
        // marked without being queued.
        dirty.push_back(name);
        for (const std::string& each : dirty) prune(each);
    }
    return called;
}

int NotificationCenter::observerCount(const std::string& name) const {
    auto found = m_byName.find(name);
    if (found == m_byName.end()) return 0;
    return static_cast<int>(std::count_if(found->second.begin(), found->second.end(),
                                          [](const ObserverPtr& o) { return !o->removed && !o->target.expired(); }));
}

bool NotificationCenter::isObserving(const Object* target, const std::string& name) const {
    auto found = m_byName.find(name);
    if (found == m_byName.end()) return false;
    for (const ObserverPtr& observer : found->second)
        if (!observer->removed && observer->target.get() == target) return true;
    return false;
}

void NotificationCenter::reset() {
    for (auto& entry : m_byName) {
        for (const ObserverPtr& observer : entry.second) observer->removed = true;
        // During a post the lists stay in place, already marked, and are erased when it ends.
        if (m_postDepth > 0) m_dirty.push_back(entry.first);
    }
    if (m_postDepth == 0) m_byName.clear();
}

}  // namespace engine
