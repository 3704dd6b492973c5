#pragma once

#include <string>

#include "engine/base/Object.h"

class HashMap;
class TimedNotificationObserver;
class WQCallbackContainer;

/// The table of a connection's pending server calls: each call that expects an answer gets a
/// new call id here and waits for its reply under that id. While calls are pending the screen
/// mask is up. The first call that goes 20 one-second ticks without an answer ends them all,
/// as a broken connection: no callback runs and one notice names that call's command.
class CTimedRpcContainer : public engine::Object {
public:
    /// Posted on a time-out; the object is a boxed string with the timed-out command, one
    /// reference handed to each observer.
    static constexpr const char* TIMEOUT = "TimedRpcDataContainer.TIMEOUT";
    static constexpr int DEFAULT_TIMEOUT = 20;

    /// Starts observing the one-second tick.
    CTimedRpcContainer();
    ~CTimedRpcContainer() override;

    /// Registers a call that waits `timeout` ticks for its reply and raises the server-call
    /// mask; returns its call id (0, 1, 2, ... over the container's life). Returns -1 and
    /// registers nothing for a fire-and-forget call (no target and no selector) and for a
    /// target without a selector. The target is held weakly.
    int setCallBackFunc(engine::Object* target, engine::SelCallFuncO selector, int timeout, const std::string& command);
    /// The callback holder of a pending call, or null.
    [[nodiscard]] WQCallbackContainer* getCallback(int id) const;
    /// The pending entry of `id`, or null.
    [[nodiscard]] TimedNotificationObserver* getEntry(int id) const;
    /// Forgets one pending call.
    void removeCaller(int id);
    /// Forgets every pending call.
    void clearCallback();

    /// The one-second tick: counts every pending call down; the first to run out ends them all.
    void onTimer(engine::Object* object);

    [[nodiscard]] int pendingCount() const;
    /// The id the next registered call will get.
    [[nodiscard]] int nextCallId() const { return m_nextCallId; }
    /// The time-out given with the latest registration.
    [[nodiscard]] int timeOutTicks() const { return m_timeOut; }

private:
    int m_nextCallId = 0;
    int m_timeOut = DEFAULT_TIMEOUT;
    HashMap* m_pending = nullptr;
};
