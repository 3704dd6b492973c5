#pragma once

#include <string>

#include "engine/base/Object.h"

class WQCallbackContainer;

/// One pending server call: the callback that waits for its reply, the command it answers and
/// the one-second ticks left before it times out.
class TimedNotificationObserver : public engine::Object {
public:
    /// A new autoreleased entry. The target is held weakly; a callback holder is stored only
    /// when both `target` and `selector` are given.
    static TimedNotificationObserver* create(engine::Object* target, engine::SelCallFuncO selector,
                                             const std::string& command, int timeout);
    ~TimedNotificationObserver() override;

    /// One tick: lowers the remaining ticks by 1 while above 0.
    void timer();
    /// True once no tick remains.
    [[nodiscard]] bool isTimeOut() const { return m_remaining <= 0; }

    [[nodiscard]] const std::string& getCmd() const { return m_command; }
    void setCmd(const std::string& command) { m_command = command; }
    void setTimeOut(int ticks) { m_remaining = ticks; }
    [[nodiscard]] int getTimeOut() const { return m_remaining; }
    /// The callback holder (never null; it holds nothing when no callback was given).
    [[nodiscard]] WQCallbackContainer* getCaller() const { return m_caller; }

private:
    TimedNotificationObserver() = default;

    WQCallbackContainer* m_caller = nullptr;
    std::string m_command;
    int m_remaining = 0;
};
