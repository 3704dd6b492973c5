#include "engine/base/Object.h"

#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {
// Objects are made and destroyed on the main thread only, so a plain counter will do (the
// thread sanitizer run would catch a breach).
long g_live = 0;
std::vector<Object*>& pool() {
    static std::vector<Object*> objects;
    return objects;
}
}  // namespace

Object::Object() { ++g_live; }

Object::~Object() {
    if (m_alive) *m_alive = false;
    --g_live;
}

void Object::releaseLast() {
    if (m_refCount == 0) {
        log("Object: release of a dead object %p", static_cast<void*>(this));
        return;
    }
    if (--m_refCount == 0) delete this;
}

Object* Object::autorelease() {
    pool().push_back(this);
    return this;
}

long Object::liveCount() { return g_live; }

void Object::keepForever(Object* object) {
    if (!object) return;
    object->retain();
    --g_live;
}

void drainAutoreleasePool() {
    // Releases can autorelease more objects (a destructor handing something over), so
    // drain until the pool stays empty.
    auto& objects = pool();
    while (!objects.empty()) {
        std::vector<Object*> batch;
        batch.swap(objects);
        for (Object* object : batch) object->release();
    }
}

std::size_t autoreleasePoolSize() { return pool().size(); }

}  // namespace engine
