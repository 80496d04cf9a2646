#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine {

// Free lists of small blocks by size class (16-byte steps up to kMaxBlock): a released block is
// kept for the next request of its class instead of going back to the heap, so objects made and
// dropped every frame (routine frames and states) stop touching it once the lists are filled.
// A class short of blocks carves them from a chunk taken from the heap at once (as Box2D's block
// allocator does), so a busier moment than any before takes a chunk now and then, not a heap
// block per object. A chunk is half the size of what the class holds already (16 KiB to 256 KiB):
// a class that grows to many blocks takes few chunks, and the room it has left grows with it.
// Chunks are carved as blocks are asked for, so room never asked for is never touched, and are
// kept for the life of the program. Larger requests go straight to the heap. Each thread has
// lists of its own.
class BlockPool {
public:
    static constexpr std::size_t kMaxBlock = 4096;
    static void* Allocate(std::size_t bytes);
    // `bytes` is the size given to Allocate.
    static void Release(void* block, std::size_t bytes) noexcept;
};

// A standard allocator over BlockPool (for allocate_shared and containers of small nodes).
template <class T>
struct BlockPoolAllocator {
    using value_type = T;
    BlockPoolAllocator() = default;
    template <class U>
    BlockPoolAllocator(const BlockPoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockPoolAllocator<U>&) const noexcept { return true; }
};

// make_shared over the block pool: the object and its count share one pooled block.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(BlockPoolAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace engine
