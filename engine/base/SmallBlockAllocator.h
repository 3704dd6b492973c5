#pragma once

#include <cstddef>
#include <new>

namespace engine {

/// Free lists of small blocks (16 to 256 bytes, in five size classes) for the element storage
/// of engine containers: a server reply becomes thousands of short arrays that live for one
/// frame, and recycling their storage spares the general allocator most of that churn.
/// Objects are made and freed on the main thread, so each thread keeps its own lists; beyond a
/// bound per class blocks go back to the general allocator. Larger blocks are not pooled.
/// Sanitizer builds use the general allocator throughout, so every misuse is still caught.
namespace small_blocks {
void* take(std::size_t bytes);
void give(void* block, std::size_t bytes) noexcept;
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
