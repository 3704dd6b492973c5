#include "shell/PageHandshake.h"

#include "core/Render.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "net/CTimedRpcContainer.h"

PageHandshake* PageHandshake::start(const std::string& initOkName, std::function<void()> onReady,
                                    std::function<void()> onGiveUp) {
    auto* handshake = new PageHandshake();
    handshake->m_name = initOkName;
    handshake->m_onReady = std::move(onReady);
    handshake->m_onGiveUp = std::move(onGiveUp);
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(handshake, engine::callfuncO(&PageHandshake::onInitOk), initOkName);
    centre->addObserver(handshake, engine::callfuncO(&PageHandshake::onTick), Render::GLOBAL_TIMER_EVENT);
    centre->addObserver(handshake, engine::callfuncO(&PageHandshake::onTimeout), CTimedRpcContainer::TIMEOUT);
    return handshake;
}

PageHandshake::~PageHandshake() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void PageHandshake::cancel() {
    m_waiting = false;
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

void PageHandshake::arm() {
    m_armed = true;
    if (m_waiting && m_okEarly) finish(true);
}

void PageHandshake::onInitOk(engine::Object* object) {
    if (object) object->release();
    if (!m_waiting) return;
    if (!m_armed) {
        m_okEarly = true;
        return;
    }
    finish(true);
}

void PageHandshake::onTick(engine::Object* object) {
    if (object) object->release();
    if (!m_waiting || ++m_ticks < kMaxTicks) return;
    engine::log("PageHandshake: no %s within %d s; the page is given up", m_name.c_str(), kMaxTicks);
    finish(false);
}

void PageHandshake::onTimeout(engine::Object* object) {
    if (object) object->release();
    if (!m_waiting) return;
    engine::log("PageHandshake: a request timed out while waiting for %s; the page is given up", m_name.c_str());
    finish(false);
}

void PageHandshake::finish(bool ready) {
    engine::RetainGuard guard(this);
    cancel();
    // The owner may drop this handshake from inside the call.
    std::function<void()> call = ready ? m_onReady : m_onGiveUp;
    if (call) call();
}
