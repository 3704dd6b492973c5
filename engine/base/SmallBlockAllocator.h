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

/// Free lists of small blocks (16 to 256 bytes, in five size classes) for short-lived small
/// objects and the element storage of engine containers: a server reply becomes thousands of
/// small values and short arrays that live for one frame, and recycling their blocks spares
/// the general allocator most of that churn.
/// Objects are made and freed on the main thread, so each thread keeps its own lists; beyond a
/// bound per class blocks go back to the general allocator. Larger blocks are not pooled.
/// Sanitizer builds use the general allocator throughout, so every misuse is still caught.
/// Inline: it is on the path of every value of every reply.
namespace small_blocks {

inline constexpr std::size_t kClasses = 5;  // 16, 32, 64, 128, 256 bytes
inline constexpr std::size_t kMaxKeptPerClass = std::size_t{1} << 16;

struct Node {
    Node* next;
};

// Trivially destructible on purpose: containers freed by static destructors after this
// thread's thread-locals are gone must still find usable lists. What a thread keeps at its
// end stays allocated (the main thread's at exit; other threads make and free no containers).
struct Lists {
    Node* head[kClasses];
    std::size_t count[kClasses];
};
extern thread_local Lists t_lists;

/// The class whose blocks hold `bytes`; kClasses or more when too large to pool.
inline std::size_t classOf(std::size_t bytes) {
    return bytes <= 16 ? 0 : static_cast<std::size_t>(std::bit_width(bytes - 1)) - 4;
}

inline void* take(std::size_t bytes) {
#ifndef ENGINE_PLAIN_ALLOCATION
    const std::size_t c = classOf(bytes);
    if (c < kClasses) {
        Lists& lists = t_lists;
        if (Node* node = lists.head[c]) {
            lists.head[c] = node->next;
            --lists.count[c];
            return node;
        }
        return ::operator new (std::size_t{16} << c);
    }
#endif
    return ::operator new(bytes);
}

inline void give(void* block, [[maybe_unused]] std::size_t bytes) noexcept {
    if (!block) return;
#ifndef ENGINE_PLAIN_ALLOCATION
    const std::size_t c = classOf(bytes);
    Lists& lists = t_lists;
    if (c < kClasses && lists.count[c] < kMaxKeptPerClass) {
        auto* node = static_cast<Node*>(block);
        node->next = lists.head[c];
        lists.head[c] = node;
        ++lists.count[c];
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
