#pragma once

#include <chrono>
#include <functional>

namespace testing_support {

/// The one bounded wait of the tests: runs `step` (a frame, a queue drain), then asks `done`,
/// pausing `pause` between rounds, until `done` holds (true) or `timeout` of real time has
/// passed (false). For answers that come from other threads or over loopback.
bool waitUntil(const std::function<bool()>& done, const std::function<void()>& step,
               std::chrono::milliseconds timeout = std::chrono::seconds(5),
               std::chrono::milliseconds pause = std::chrono::milliseconds(2));

}  // namespace testing_support
