#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/SmallBlockAllocator.h"

namespace engine {

/// Base of every reference-counted engine and game object.
///
/// A new object holds one reference. `create()` factories hand it to the autorelease pool,
/// which releases it at the end of the frame; whoever keeps the object retains it.
/// Reference counts are touched on the main thread only.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Objects come in bursts (a reply's values, a table's rows, a screen's nodes): their
    // blocks come from the small-block lists.
    static void* operator new(std::size_t size) { return small_blocks::take(size); }
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void* block, std::size_t size) noexcept { small_blocks::give(block, size); }

    void retain() { ++m_refCount; }
    /// Drops one reference; the object is deleted when the last one goes.
    void release() {
        if (m_refCount > 1) {
            --m_refCount;
            return;
        }
        releaseLast();
    }
    /// Queues one release for the end of the frame; returns this for chaining.
    Object* autorelease();

    [[nodiscard]] unsigned int retainCount() const { return m_refCount; }

    /// Number of engine objects alive in the process: tests read it to prove that nothing
    /// leaks or is freed twice.
    [[nodiscard]] static long liveCount();

    /// Makes `object` live for the rest of the run, outside the live-object count: for
    /// shared immutable values (small boxed ints) that are made once and handed out many times.
    static void keepForever(Object* object);

private:
    friend class WeakAnchor;
    void releaseLast();
    // Shared with weak references, made when the first one is taken (most objects never
    // have one); false once destroyed.
    mutable std::shared_ptr<bool> m_alive;
    // Last, so that a derived class's first small member fits in the tail (a boxed int is
    // 32 bytes): replies are made of hundreds of thousands of these.
    unsigned int m_refCount = 1;
};

/// A reference that does not keep its object alive and reads as null once it is destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) { reset(object); }  // NOLINT(google-explicit-constructor)

    void reset(T* object = nullptr);
    /// The object, or null when none was set or it has been destroyed.
    [[nodiscard]] T* get() const { return (m_alive && *m_alive) ? m_object : nullptr; }
    [[nodiscard]] bool expired() const { return get() == nullptr; }
    /// True when a non-null object was set, even if it is gone now.
    [[nodiscard]] bool wasSet() const { return m_alive != nullptr; }
    /// The pointer as set, for identity comparison only; never dereference it.
    [[nodiscard]] const void* address() const { return m_object; }

private:
    T* m_object = nullptr;
    std::shared_ptr<bool> m_alive;
};

/// Gives weak references access to an object's liveness flag.
class WeakAnchor {
public:
    static std::shared_ptr<bool> of(const Object* object) {
        if (!object->m_alive) object->m_alive = std::make_shared<bool>(true);
        return object->m_alive;
    }
};

template <class T>
void WeakRef<T>::reset(T* object) {
    m_object = object;
    m_alive = object ? WeakAnchor::of(object) : nullptr;
}

/// Releases every object autoreleased since the last drain. The director calls it at the end
/// of each frame; tests call it to end a "frame" by hand.
void drainAutoreleasePool();
/// Number of pending autoreleases (for tests).
[[nodiscard]] std::size_t autoreleasePoolSize();

/// Retains for the lifetime of the guard: keeps a receiver alive while its method runs.
class RetainGuard {
public:
    explicit RetainGuard(Object* object) : m_object(object) {
        if (m_object) m_object->retain();
    }
    ~RetainGuard() {
        if (m_object) m_object->release();
    }
    RetainGuard(const RetainGuard&) = delete;
    RetainGuard& operator=(const RetainGuard&) = delete;

private:
    Object* m_object;
};

/// Member callbacks stored with a (weakly held) target.
using SelCallFunc = void (Object::*)();
using SelCallFuncO = void (Object::*)(Object*);
using SelSchedule = void (Object::*)(float);

template <class T>
SelCallFunc callfunc(void (T::*method)()) {
    return static_cast<SelCallFunc>(method);
}
template <class T>
SelCallFuncO callfuncO(void (T::*method)(Object*)) {
    return static_cast<SelCallFuncO>(method);
}
template <class T>
SelSchedule schedule(void (T::*method)(float)) {
    return static_cast<SelSchedule>(method);
}

/// Typed view of an object: null when it is null or not a T.
template <class T>
T* as(Object* object) {
    return dynamic_cast<T*>(object);
}
template <class T>
const T* as(const Object* object) {
    return dynamic_cast<const T*>(object);
}

/// Releases and nulls a retained pointer.
template <class T>
void safeRelease(T*& object) {
    if (object) {
        T* old = object;
        object = nullptr;
        old->release();
    }
}

/// Stores `value` in `slot`, retaining the new value before releasing the old one.
template <class T>
void assignRetained(T*& slot, T* value) {
    if (slot == value) return;
    if (value) value->retain();
    T* old = slot;
    slot = value;
    if (old) old->release();
}

}  // namespace engine
