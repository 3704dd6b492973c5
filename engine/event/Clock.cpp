/*
 * Reads the steady clock as fractional seconds, unaffected by wall-clock changes.
 */
#include "engine/event/Clock.h"

#include <chrono>

namespace engine {

double SystemClock::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
