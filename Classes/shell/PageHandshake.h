#pragma once

#include <functional>
#include <string>

#include "engine/base/Object.h"

/// One page waiting for its init-OK notification under the screen mask. It observes the
/// page's init-OK name, the one-second tick and the request time-out; the owner is told once:
/// ready, or given up (no init-OK within kMaxTicks ticks, or a request timed out meanwhile).
///
/// An init-OK that comes before `arm()` (posted inside the page's own creation) is kept and
/// acted on when the owner has set the page up and arms the handshake.
class PageHandshake : public engine::Object {
public:
    static constexpr int kMaxTicks = 20;
    static constexpr const char* GIVE_UP_TID = "tqd_134";

    /// Observes `initOkName` at once. Not autoreleased: the owner holds the one reference.
    static PageHandshake* start(const std::string& initOkName, std::function<void()> onReady,
                                std::function<void()> onGiveUp);
    ~PageHandshake() override;

    /// The page is set up: a kept init-OK is acted on now, else the handshake waits.
    void arm();
    /// Stops observing; the owner is told nothing more.
    void cancel();
    [[nodiscard]] bool isWaiting() const { return m_waiting; }
    [[nodiscard]] const std::string& getInitOkName() const { return m_name; }

private:
    PageHandshake() = default;
    void onInitOk(engine::Object* object);
    void onTick(engine::Object* object);
    void onTimeout(engine::Object* object);
    void finish(bool ready);

    std::string m_name;
    std::function<void()> m_onReady;
    std::function<void()> m_onGiveUp;
    bool m_waiting = true;
    bool m_armed = false;
    bool m_okEarly = false;
    int m_ticks = 0;
};
