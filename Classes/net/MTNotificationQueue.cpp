#include "net/MTNotificationQueue.h"

#include <mutex>

#include "engine/event/NotificationCenter.h"

namespace {
// Constant-initialised, so it is usable before any static constructor has run and whatever
// order the units start in; the only lock of the module.
std::mutex sharedNotificationQueueLock;
}  // namespace

MTNotificationQueue* MTNotificationQueue::sharedInstance() {
    static MTNotificationQueue* instance = new MTNotificationQueue();
    return instance;
}

void MTNotificationQueue::postNotification(const std::string& name, engine::Object* object) {
    Entry entry{name, object};  // copy outside the lock
    std::lock_guard<std::mutex> lock(sharedNotificationQueueLock);
    m_entries.push_back(std::move(entry));
}

void MTNotificationQueue::postNotifications(float /*dt*/) {
    std::vector<Entry> batch;
    {
        std::lock_guard<std::mutex> lock(sharedNotificationQueueLock);
        batch.swap(m_entries);
    }
    // Observers run outside the lock: they may post again without deadlock, and what they
    // post waits in m_entries for the next drain.
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    for (const Entry& entry : batch) center->postNotification(entry.name, entry.object, entry.object);
}

std::size_t MTNotificationQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(sharedNotificationQueueLock);
    return m_entries.size();
}
