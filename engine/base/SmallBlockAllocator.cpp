#include "engine/base/SmallBlockAllocator.h"

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_PLAIN_ALLOCATION 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_PLAIN_ALLOCATION 1
#endif
#endif

namespace engine::small_blocks {

#ifdef ENGINE_PLAIN_ALLOCATION

void* take(std::size_t bytes) { return ::operator new(bytes); }
void give(void* block, std::size_t /*bytes*/) noexcept { ::operator delete(block); }

#else

namespace {

constexpr std::size_t kClasses = 5;  // 16, 32, 64, 128, 256 bytes
constexpr std::size_t kMaxKeptPerClass = 1 << 14;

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

thread_local Lists t_lists{};

// The class whose blocks hold `bytes`; kClasses when too large to pool.
std::size_t classOf(std::size_t bytes) {
    std::size_t size = 16;
    for (std::size_t c = 0; c < kClasses; ++c, size <<= 1)
        if (bytes <= size) return c;
    return kClasses;
}

}  // namespace

void* take(std::size_t bytes) {
    const std::size_t c = classOf(bytes);
    if (c == kClasses) return ::operator new(bytes);
    Lists& lists = t_lists;
    if (Node* node = lists.head[c]) {
        lists.head[c] = node->next;
        --lists.count[c];
        return node;
    }
    return ::operator new (std::size_t{16} << c);
}

void give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const std::size_t c = classOf(bytes);
    Lists& lists = t_lists;
    if (c == kClasses || lists.count[c] >= kMaxKeptPerClass) {
        ::operator delete(block);
        return;
    }
    auto* node = static_cast<Node*>(block);
    node->next = lists.head[c];
    lists.head[c] = node;
    ++lists.count[c];
}

#endif

}  // namespace engine::small_blocks
