/*
 * Polls on the calling thread until a condition holds or the deadline passes.
 */
#include "support/Wait.h"

#include <thread>

namespace testing_support {

bool waitUntil(const std::function<bool()>& done, const std::function<void()>& step, std::chrono::milliseconds timeout,
               std::chrono::milliseconds pause) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (step) step();
        if (done()) return true;
        // Asked after done(), so even a zero timeout gets one step and one check.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(pause);
    }
}

}  // namespace testing_support
