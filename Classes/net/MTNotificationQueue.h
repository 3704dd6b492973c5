#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"

/// The one queue through which other threads speak to the main thread.
///
/// Any thread appends (name, object) pairs; the main thread drains them 30 times a second and
/// posts each through the notification centre, so every observer runs on the main thread.
/// The object pointer is only carried: the queue never retains, releases or reads it, so
/// nothing reference-counted is touched off the main thread. Posts use the object as the
/// notification's sender too, so an observer can listen to one sender only.
class MTNotificationQueue : public engine::Object {
public:
    /// The process-wide queue, created on the first call and never destroyed. Make the first
    /// call on the main thread, before any other thread posts.
    static MTNotificationQueue* sharedInstance();

    /// Any thread: appends (a copy of `name`, `object`). Holds the lock only for the append.
    void postNotification(const std::string& name, engine::Object* object);

    /// Main thread: moves every queued entry out and posts them in order. Entries queued while
    /// the observers run (by them or by other threads) wait for the next drain. `dt` is the
    /// scheduler's elapsed time and is not used.
    void postNotifications(float dt = 0.0f);

    /// Number of entries waiting (any thread).
    [[nodiscard]] std::size_t pendingCount() const;

private:
    struct Entry {
        std::string name;
        engine::Object* object;
    };

    MTNotificationQueue() = default;

    std::vector<Entry> m_entries;  // guarded by the queue's lock
};
