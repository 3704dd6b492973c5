#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

/// Named notifications delivered synchronously to (target, selector) observers.
///
/// A post calls the matching observers in registration order over a snapshot: an observer
/// removed during the post is not called after its removal, one added during it is not
/// called by it. Registering the same (target, name) twice keeps the first. Targets are held
/// weakly (a destroyed target is never called) and retained for the duration of their call.
/// The centre never retains the posted object.
class NotificationCenter {
public:
    static NotificationCenter* getInstance();

    /// Adds an observer; `sender` filters: when non-null, only posts from that sender match.
    /// A null target or selector registers nothing.
    void addObserver(Object* target, SelCallFuncO selector, const std::string& name, Object* sender = nullptr);
    void removeObserver(Object* target, const std::string& name);
    /// Removes every observation of `target`; returns how many were removed.
    int removeAllObservers(Object* target);

    /// Calls every matching observer with `object`.
    void postNotification(const std::string& name, Object* object = nullptr);
    /// As postNotification, with `sender` matched against the observers' sender filters.
    void postNotification(const std::string& name, Object* object, Object* sender);
    /// Posts and hands each receiving observer its own reference to `object`: the object is
    /// retained immediately before each observer's call (the observer releases it).
    /// Returns the number of observers called.
    int postHandingReferences(const std::string& name, Object* object);
    /// As postHandingReferences, with `sender` matched against the observers' sender filters.
    int postHandingReferences(const std::string& name, Object* object, Object* sender);

    /// Number of live observers of `name` (any sender).
    [[nodiscard]] int observerCount(const std::string& name) const;
    [[nodiscard]] bool isObserving(const Object* target, const std::string& name) const;

    /// Forgets every observer (tests).
    void reset();

private:
    struct Observer {
        WeakRef<Object> target;
        SelCallFuncO selector;
        std::string name;
        WeakRef<Object> sender;
        bool removed = false;
    };
    using ObserverPtr = std::shared_ptr<Observer>;

    int post(const std::string& name, Object* object, Object* sender, bool handReferences);
    void prune(const std::string& name);

    std::unordered_map<std::string, std::vector<ObserverPtr>> m_byName;
    int m_postDepth = 0;
    std::vector<std::string> m_dirty;  // names to prune once the outermost post ends
};

}  // namespace engine
