/*
 * Turns a start time and the present time into seconds left, then lowers that count by one on each
 * scheduled tick until the subclass's `timeUp` runs. `valueinit` must come before `wqviewinit`,
 * which decides from its result whether to count at all.
 */
#include "cards/ManualCountdown.h"

#include <algorithm>
#include <climits>

#include "cards/MiJiCommon.h"
#include "ui/WQLabel.h"

void ManualCountdown::valueinit(int start, int now) {
    m_start = start;
    m_now = now;
    m_duration = miji::kDurationSeconds;
    // Computed wide: a start or a server time far out of range must not wrap.
    const long long left = static_cast<long long>(start) + m_duration - now;
    m_remaining = left < 0 ? 0 : static_cast<int>(std::min<long long>(left, INT_MAX));
}

void ManualCountdown::wqviewinit() {
    m_label = makeLabel();
    if (m_label) addChild(m_label, 1);
    if (m_remaining <= 0) {
        m_running = false;
        expiredAtStart();
        return;
    }
    m_running = true;
    showTime(m_remaining);
    schedule(&ManualCountdown::tick, 1.0f);
}

void ManualCountdown::showTime(int seconds) {
    if (m_label) m_label->setString(miji::clockText(seconds));
}

void ManualCountdown::tick(float /*dt*/) {
    --m_remaining;
    if (m_remaining > 0) {
        showTime(m_remaining);
        return;
    }
    m_remaining = 0;
    unschedule(&ManualCountdown::tick);
    // Cleared before `timeUp`, because `MiJiHeChengUI::daoJiShiOk` ignores the end of a countdown
    // that still reports itself running.
    m_running = false;
    showTime(0);
    timeUp();
}
