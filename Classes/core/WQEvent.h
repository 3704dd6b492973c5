#pragma once

#include <string>

#include "engine/base/Object.h"

namespace engine {
class Array;
}

/// The object that travels with a named notification: its name and an optional data array.
///
/// Ownership rule of every notification that carries an object: each observer that receives
/// it owns one reference and releases it exactly once when done; whatever it keeps beyond
/// that (the event, its data, an element) it retains. `dispatchEvent` hands out those
/// references, so any number of observers, none included, may watch one name.
class WQEvent : public engine::Object {
public:
    /// A new autoreleased event; null when initialisation fails.
    static WQEvent* create(const std::string& name, engine::Array* data = nullptr);
    ~WQEvent() override;

    /// Stores the name and the data (retained, the previous data released); true.
    virtual bool init(const std::string& name, engine::Array* data);

    /// Posts `event` under its name with the event as the object, handing each observer its
    /// own reference; observers run synchronously in the notification centre's order. A null
    /// event logs "Empty event dispatch".
    static void dispatchEvent(WQEvent* event);

    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// The data array, or null; valid while the event lives unless retained.
    [[nodiscard]] engine::Array* getData() const { return m_data; }

protected:
    WQEvent() = default;

    /// The factory every event class uses: constructs a T, runs init, autoreleases.
    template <class T>
    static T* createEvent(const std::string& name, engine::Array* data) {
        T* event = new T();
        if (!event->init(name, data)) {
            event->release();
            return nullptr;
        }
        return static_cast<T*>(event->autorelease());
    }

private:
    std::string m_name;
    engine::Array* m_data = nullptr;
};
