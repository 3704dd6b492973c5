// Server text into engine containers.
#include <cstddef>
#include <cstdint>

#include "core/CJSONUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

// The input goes to the parser whole, and the pool is drained after each one so autoreleased
// objects do not pile up over a run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CJSONUtil::ArrayFromJSONString(reinterpret_cast<const char*>(data), size);
    engine::drainAutoreleasePool();
    return 0;
}
