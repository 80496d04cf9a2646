#include "engine/core/BlockPool.h"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = BlockPool::kMaxBlock / kStep;
// Room taken from the heap at a time and carved into blocks of one class as they are asked for:
// half of what the class holds already, within these bounds.
constexpr std::size_t kChunk = 16 * 1024;
constexpr std::size_t kMaxChunk = 256 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// A class's free blocks, what is left uncarved of its last chunk, and the bytes of its chunks.
struct ClassList {
    FreeBlock* free;
    char* room;
    char* roomEnd;
    std::size_t held;
};

// One set of lists per thread, so that a block made or dropped off the main thread is safe; a
// block released on another thread than the one that made it joins that thread's lists. Plain
// pointers with nothing to destroy, read on every call.
ClassList* Lists() {
    thread_local ClassList lists[kClasses] = {};
    return lists;
}

thread_local bool tListsGone = false;

// Chunks are never handed back to the heap (blocks of a chunk may outlive the thread that carved
// them). The blocks a thread leaves free when it ends wait here for the next thread that runs
// short, and so do blocks released on a thread whose lists are gone.
struct Orphans {
    std::mutex mutex;
    FreeBlock* lists[kClasses];
};
constinit Orphans g_orphans{};

std::size_t ClassOf(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }
std::size_t BlockBytes(std::size_t c) { return (c + 1) * kStep; }

void Orphan(void* block, std::size_t c) {
    std::lock_guard<std::mutex> lock(g_orphans.mutex);
    g_orphans.lists[c] = new (block) FreeBlock{g_orphans.lists[c]};
}

struct ListsReaper {
    ~ListsReaper() {
        ClassList* lists = Lists();
        std::lock_guard<std::mutex> lock(g_orphans.mutex);
        for (std::size_t c = 0; c < kClasses; ++c) {
            ClassList& l = lists[c];
            const std::size_t size = BlockBytes(c);
            for (; l.room && l.room + size <= l.roomEnd; l.room += size) {
                g_orphans.lists[c] = new (l.room) FreeBlock{g_orphans.lists[c]};
            }
            while (FreeBlock* b = l.free) {
                l.free = b->next;
                g_orphans.lists[c] = new (b) FreeBlock{g_orphans.lists[c]};
            }
        }
        tListsGone = true;
    }
};

// Registers the thread's reaper; called when a thread first takes room for a class.
void WatchThreadEnd() {
    thread_local ListsReaper reaper;
    (void)reaper;
}

// A block of class `c` when its free list is empty: orphans first, then the chunk's room, then a
// new chunk.
void* Refill(ClassList& l, std::size_t c) {
    const std::size_t size = BlockBytes(c);
    if (l.room && l.room + size <= l.roomEnd) {
        void* b = l.room;
        l.room += size;
        return b;
    }
    WatchThreadEnd();
    {
        std::lock_guard<std::mutex> lock(g_orphans.mutex);
        if (FreeBlock* b = g_orphans.lists[c]) {
            l.free = b->next;
            g_orphans.lists[c] = nullptr;
            return b;
        }
    }
    // Growing by a share of what it holds, a class that grew big at load (pools filled) takes
    // few chunks and has room left for play to go past that.
    const std::size_t bytes = std::clamp(l.held / 2, kChunk, kMaxChunk) / size * size;
    l.held += bytes;
    char* chunk = static_cast<char*>(::operator new(bytes));
    l.room = chunk + size;
    l.roomEnd = chunk + bytes;
    return chunk;
}

}  // namespace

void* BlockPool::Allocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > kMaxBlock) return ::operator new(bytes);
    const std::size_t c = ClassOf(bytes);
    if (tListsGone) return ::operator new(BlockBytes(c));
    ClassList& l = Lists()[c];
    if (FreeBlock* b = l.free) {
        l.free = b->next;
        return b;
    }
    return Refill(l, c);
}

void BlockPool::Release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kMaxBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(bytes);
    if (tListsGone) {
        Orphan(block, c);
        return;
    }
    ClassList& l = Lists()[c];
    l.free = new (block) FreeBlock{l.free};
}

}  // namespace engine
