#include "engine/base/SmallBlockAllocator.h"

namespace engine::small_blocks {

thread_local Lists t_lists{};

}  // namespace engine::small_blocks
