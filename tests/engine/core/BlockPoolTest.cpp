#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// A released block serves the next request of its size class, and only of its class; blocks
// above the largest class come from the heap and go back to it.
TEST(BlockPool, ReleasedBlocksServeTheirSizeClassAgain) {
    struct Case {
        std::size_t made, asked;
        bool same;
    };
    const Case cases[] = {
        {24, 24, true},   {24, 32, true},    // one 16-byte class
        {24, 40, false},  {100, 112, true},  //
        {BlockPool::kMaxBlock, BlockPool::kMaxBlock, true},
    };
    for (const Case& c : cases) {
        void* a = BlockPool::Allocate(c.made);
        std::memset(a, 0xAB, c.made);
        BlockPool::Release(a, c.made);
        void* b = BlockPool::Allocate(c.asked);
        EXPECT_EQ(a == b, c.same) << c.made << " then " << c.asked;
        BlockPool::Release(b, c.asked);
    }
    void* big = BlockPool::Allocate(BlockPool::kMaxBlock + 1);
    std::memset(big, 0, BlockPool::kMaxBlock + 1);
    BlockPool::Release(big, BlockPool::kMaxBlock + 1);
}

// Threads make and drop blocks at the same time, and drop blocks another thread made: no block
// is handed out twice (each keeps the pattern its holder wrote).
TEST(BlockPool, ThreadsKeepTheirOwnLists) {
    constexpr int kThreads = 4, kRounds = 200, kHeld = 64;
    std::vector<std::vector<void*>> madeByMain(kThreads);
    for (auto& v : madeByMain)
        for (int i = 0; i < kHeld; ++i) v.push_back(BlockPool::Allocate(48));
    std::vector<int> faults(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &faults, &madeByMain] {
            for (void* p : madeByMain[std::size_t(t)]) BlockPool::Release(p, 48);
            std::vector<std::uint64_t*> held;
            for (int r = 0; r < kRounds; ++r) {
                for (int i = 0; i < kHeld; ++i) {
                    auto* p = static_cast<std::uint64_t*>(BlockPool::Allocate(48));
                    p[0] = p[5] = std::uint64_t(t) << 32 | std::uint64_t(i);
                    held.push_back(p);
                }
                for (int i = 0; i < kHeld; ++i) {
                    const std::uint64_t want = std::uint64_t(t) << 32 | std::uint64_t(i);
                    if (held[std::size_t(i)][0] != want || held[std::size_t(i)][5] != want) ++faults[std::size_t(t)];
                    BlockPool::Release(held[std::size_t(i)], 48);
                }
                held.clear();
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(faults[std::size_t(t)], 0) << "thread " << t;
}

// Blocks carved from chunks, a MiB's worth held at once (chunks of every size, the largest
// too), are each of their full class size: writing every byte of each leaves every other intact
// (a class of one block per few KiB too).
TEST(BlockPool, BlocksHeldAtOnceNeverOverlap) {
    for (std::size_t size : {std::size_t(16), std::size_t(200), BlockPool::kMaxBlock}) {
        const int n = int(1024 * 1024 / size) + 5;
        std::vector<unsigned char*> held;
        for (int i = 0; i < n; ++i) {
            auto* p = static_cast<unsigned char*>(BlockPool::Allocate(size));
            std::memset(p, i & 0xFF, size);
            held.push_back(p);
        }
        int faults = 0;
        for (int i = 0; i < n; ++i)
            for (std::size_t k = 0; k < size; k += 7) faults += held[std::size_t(i)][k] != (i & 0xFF);
        EXPECT_EQ(faults, 0) << size;
        for (auto* p : held) BlockPool::Release(p, size);
    }
}

// A thread that ends leaves its free blocks to the threads after it, and blocks it made that are
// still held elsewhere stay good and can be released after it is gone.
TEST(BlockPool, BlocksOutliveTheThreadThatMadeThem) {
    constexpr int kHeld = 300;
    std::vector<std::uint64_t*> kept;
    std::thread([&kept] {
        std::vector<void*> dropped;
        for (int i = 0; i < kHeld; ++i) {
            auto* p = static_cast<std::uint64_t*>(BlockPool::Allocate(80));
            p[0] = p[9] = std::uint64_t(i);
            kept.push_back(p);
            dropped.push_back(BlockPool::Allocate(80));
        }
        for (void* p : dropped) BlockPool::Release(p, 80);
    }).join();
    int faults = 0;
    std::thread([&faults] {
        std::vector<std::uint64_t*> again;
        for (int i = 0; i < 2 * kHeld; ++i) {
            auto* p = static_cast<std::uint64_t*>(BlockPool::Allocate(80));
            p[0] = p[9] = ~std::uint64_t(i);
            again.push_back(p);
        }
        for (int i = 0; i < 2 * kHeld; ++i) faults += again[std::size_t(i)][0] != ~std::uint64_t(i);
        for (auto* p : again) BlockPool::Release(p, 80);
    }).join();
    for (int i = 0; i < kHeld; ++i) faults += kept[std::size_t(i)][0] != std::uint64_t(i) || kept[std::size_t(i)][9] != std::uint64_t(i);
    EXPECT_EQ(faults, 0);
    for (auto* p : kept) BlockPool::Release(p, 80);
}

class PooledObjectsTest : public ovtest::WorldTest {};

// Objects and components live in pooled memory: destroyed ones are released at the end of the
// frame and the next of their size takes the memory again; references to the old ones read empty.
TEST_F(PooledObjectsTest, AnObjectMadeAfterOneWentTakesItsMemoryAndOldRefsStayEmpty) {
    struct Big : Component {
        char payload[200] = {};
    };
    auto* a = GameObject::Create("a");
    Big* big = a->AddComponent<Big>();
    Ref<GameObject> ra(a);
    Ref<Big> rbig(big);
    const void* bigAt = big;
    DestroyImmediate(a);
    Step();  // released at the end of the frame
    auto* b = GameObject::Create("b");
    Big* again = b->AddComponent<Big>();
    EXPECT_EQ(static_cast<const void*>(again), bigAt);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rbig);
    EXPECT_EQ(b->GetComponent<Big>(), again);
    Ref<Big> rnew(again);
    EXPECT_TRUE(rnew);
}

}  // namespace
