#include "engine/core/BlockPool.h"

namespace engine {

namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = BlockPool::kMaxBlock / kStep;

struct FreeBlock {
    FreeBlock* next;
};

// One set of lists per thread, so that a block made or dropped off the main thread is safe; a
// block released on another thread than the one that made it joins that thread's lists. Plain
// pointers with nothing to destroy, read on every call; the lists are handed back to the heap
// when their thread ends (a worker's too), and after that the thread's blocks go straight to it.
FreeBlock** Lists() {
    thread_local FreeBlock* lists[kClasses] = {};
    return lists;
}

thread_local bool tListsGone = false;

struct ListsReaper {
    ~ListsReaper() {
        FreeBlock** lists = Lists();
        for (std::size_t c = 0; c < kClasses; ++c)
            while (FreeBlock* b = lists[c]) {
                lists[c] = b->next;
                ::operator delete(b);
            }
        tListsGone = true;
    }
};

// Registers the thread's reaper; called when a block joins an empty list.
void WatchThreadEnd() {
    thread_local ListsReaper reaper;
    (void)reaper;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }

}  // namespace

void* BlockPool::Allocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > kMaxBlock) return ::operator new(bytes);
    const std::size_t c = ClassOf(bytes);
    FreeBlock*& head = Lists()[c];
    if (FreeBlock* b = head) {
        head = b->next;
        return b;
    }
    return ::operator new((c + 1) * kStep);
}

void BlockPool::Release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kMaxBlock || tListsGone) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = Lists()[ClassOf(bytes)];
    if (!head) WatchThreadEnd();
    head = new (block) FreeBlock{head};
}

}  // namespace engine
