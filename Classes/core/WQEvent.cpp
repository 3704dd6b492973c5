#include "core/WQEvent.h"

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"

WQEvent* WQEvent::create(const std::string& name, engine::Array* data) { return createEvent<WQEvent>(name, data); }

WQEvent::~WQEvent() { engine::safeRelease(m_data); }

bool WQEvent::init(const std::string& name, engine::Array* data) {
    m_name = name;
    engine::assignRetained(m_data, data);
    return true;
}

void WQEvent::dispatchEvent(WQEvent* event) {
    if (!event) {
        engine::log("Empty event dispatch");
        return;
    }
    // Observers may release their references before the post returns: keep the event (and
    // its name, which the centre reads) alive until then.
    engine::RetainGuard keep(event);
    engine::NotificationCenter::getInstance()->postHandingReferences(event->getName(), event);
}
