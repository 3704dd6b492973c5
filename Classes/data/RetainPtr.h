#pragma once

#include "engine/base/Object.h"

/// Owns one reference to an engine object: retains what it is given, releases it when reset or
/// destroyed. Records use it for their owned lists, maps and sub-records.
template <class T>
class RetainPtr {
public:
    RetainPtr() = default;
    ~RetainPtr() { engine::safeRelease(m_object); }
    RetainPtr(const RetainPtr&) = delete;
    RetainPtr& operator=(const RetainPtr&) = delete;

    /// Holds `object` (retained) instead of the current one (released); null empties.
    void reset(T* object = nullptr) { engine::assignRetained(m_object, object); }
    /// Takes over a reference the caller already owns (a `new` object) instead of retaining.
    void adopt(T* object) {
        T* old = m_object;
        m_object = object;
        if (old) old->release();
    }
    /// The held object, or null.
    [[nodiscard]] T* get() const { return m_object; }
    [[nodiscard]] T* operator->() const { return m_object; }
    [[nodiscard]] T& operator*() const { return *m_object; }
    [[nodiscard]] explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};
