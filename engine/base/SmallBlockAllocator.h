#pragma once

#include <bit>
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_PLAIN_ALLOCATION 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_PLAIN_ALLOCATION 1
#endif
#endif

namespace engine {

/// Free lists of small blocks (16 to 1024 bytes, in steps of 16) for engine objects and the
/// element storage of engine containers: a server reply becomes thousands of small values and
/// short arrays that live for one frame, and the start-up tables tens of thousands of rows.
/// A list that is empty carves its blocks from 64 KB slabs, so a burst of new objects costs a
/// pointer bump each instead of a trip through the general allocator. A freed block waits on
/// its list for the next object of its size; slabs are kept for the rest of the run, so the
/// memory held is what was in use at the busiest moment (the peak is not raised by it).
/// Objects are made and freed on the main thread, so each thread keeps its own lists. Larger
/// blocks come from the general allocator. Sanitizer builds use the general allocator
/// throughout, so every misuse is still caught.
/// Inline: it is on the path of every value of every reply.
namespace small_blocks {

inline constexpr std::size_t kGranule = 16;
inline constexpr std::size_t kMaxBlock = 1024;
inline constexpr std::size_t kClasses = kMaxBlock / kGranule;
inline constexpr std::size_t kSlabBytes = std::size_t{64} << 10;

struct Node {
    Node* next;
};

// Trivially destructible on purpose: objects freed by static destructors after this thread's
// thread-locals are gone must still find usable lists. What a thread keeps at its end stays
// allocated (the main thread's at exit; other threads make and free few objects).
struct Lists {
    Node* head[kClasses];
    char* slab;  // the unused rest of the current slab
    char* slabEnd;
};
extern thread_local Lists t_lists;

/// The class whose blocks hold `bytes`; kClasses or more when too large to pool.
inline std::size_t classOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGranule; }

/// A block of class `c` cut from the thread's slab (a new slab when the rest is too short).
void* carve(std::size_t c);

inline void* take(std::size_t bytes) {
#ifndef ENGINE_PLAIN_ALLOCATION
    const std::size_t c = classOf(bytes);
    if (c < kClasses) {
        Lists& lists = t_lists;
        if (Node* node = lists.head[c]) {
            Node* next = node->next;
            lists.head[c] = next;
            // The next take of this size reads that block's link: a reload after a teardown
            // (tens of thousands of cold blocks) would otherwise wait on memory at every take.
            __builtin_prefetch(next, 1);
            return node;
        }
        const std::size_t size = (c + 1) * kGranule;
        if (static_cast<std::size_t>(lists.slabEnd - lists.slab) >= size) {
            void* block = lists.slab;
            lists.slab += size;
            return block;
        }
        return carve(c);
    }
#endif
    return ::operator new(bytes);
}

inline void give(void* block, [[maybe_unused]] std::size_t bytes) noexcept {
    if (!block) return;
#ifndef ENGINE_PLAIN_ALLOCATION
    const std::size_t c = classOf(bytes);
    if (c < kClasses) {
        Lists& lists = t_lists;
        auto* node = static_cast<Node*>(block);
        node->next = lists.head[c];
        lists.head[c] = node;
        return;
    }
#endif
    ::operator delete(block);
}

}  // namespace small_blocks

template <class T>
class SmallBlockAllocator {
public:
    using value_type = T;

    SmallBlockAllocator() noexcept = default;
    template <class U>
    SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}  // NOLINT: rebinding converts

    T* allocate(std::size_t n) { return static_cast<T*>(small_blocks::take(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { small_blocks::give(block, n * sizeof(T)); }

    template <class U>
    bool operator==(const SmallBlockAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
