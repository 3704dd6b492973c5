#include "engine/base/SmallBlockAllocator.h"

namespace engine::small_blocks {

thread_local Lists t_lists{};

void* carve(std::size_t c) {
    Lists& lists = t_lists;
    const std::size_t size = (c + 1) * kGranule;
    // What is left of the old slab is too short for this block: it serves the class it fits.
    const auto rest = static_cast<std::size_t>(lists.slabEnd - lists.slab);
    if (rest >= kGranule) give(lists.slab, rest - rest % kGranule);
    lists.slab = static_cast<char*>(::operator new(kSlabBytes));
    lists.slabEnd = lists.slab + kSlabBytes;
    void* block = lists.slab;
    lists.slab += size;
    return block;
}

}  // namespace engine::small_blocks
