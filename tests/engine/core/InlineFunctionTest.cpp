#include <array>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/BlockPool.h"
#include "engine/core/InlineFunction.h"

using namespace engine;

namespace {

// Counts the live copies of a callable; `Pad` bytes of payload decide inline or spilled.
struct Counts {
    int live = 0;
    int made = 0;
};

template <std::size_t Pad>
struct Tracked {
    Counts* counts;
    int state = 0;
    std::array<char, Pad> pad{};

    explicit Tracked(Counts* c) : counts(c) { Born(); }
    Tracked(const Tracked& o) : counts(o.counts), state(o.state), pad(o.pad) { Born(); }
    Tracked(Tracked&& o) noexcept : counts(o.counts), state(o.state), pad(o.pad) { Born(); }
    Tracked& operator=(const Tracked&) = delete;
    ~Tracked() {
        --counts->live;
        EXPECT_GE(counts->live, 0) << "destroyed twice";
    }
    void Born() {
        ++counts->live;
        ++counts->made;
    }
    // Adds `v` to the state; returns it.
    int operator()(int v) { return state += v; }
};

using Fn = InlineFunction<int(int)>;
using Small = Tracked<8>;
using Big = Tracked<kInlineFunctionCapacity>;
static_assert(Fn::kFitsInline<Small>);
static_assert(!Fn::kFitsInline<Big>);
static_assert(sizeof(Fn) == kInlineFunctionCapacity + 2 * sizeof(void*));

bool Inside(const void* p, const void* object, std::size_t size) {
    auto* b = static_cast<const char*>(object);
    return p >= b && p < b + size;
}

template <class T>
class InlineFunctionOf : public ::testing::Test {};
using Sizes = ::testing::Types<Small, Big>;
TYPED_TEST_SUITE(InlineFunctionOf, Sizes);

// A small callable runs inside the wrapper; a big one runs in a pool block that moves with the
// wrapper without being touched, and goes back to the pool when the wrapper ends.
TEST(InlineFunction, SmallCallablesStayInsideBigOnesTakeAPoolBlock) {
    {
        auto at = std::make_shared<const void*>(nullptr);
        InlineFunction<void()> probe = [at, pad = std::array<char, 8>{}]() mutable { *at = &pad; };
        probe();
        EXPECT_TRUE(Inside(*at, &probe, sizeof probe));
        InlineFunction<void()> moved = std::move(probe);
        moved();
        EXPECT_TRUE(Inside(*at, &moved, sizeof moved));
        EXPECT_FALSE(probe);
    }
    {
        auto at = std::make_shared<const void*>(nullptr);
        struct Wide {
            std::shared_ptr<const void*> at;
            std::array<char, kInlineFunctionCapacity> pad{};
            void operator()() { *at = this; }
        };
        InlineFunction<void()> f = Wide{at};
        f();
        const void* block = *at;
        EXPECT_FALSE(Inside(block, &f, sizeof f));
        InlineFunction<void()> moved = std::move(f);
        moved();
        EXPECT_EQ(*at, block) << "a move hands the block over";
        moved = nullptr;
        void* again = BlockPool::Allocate(sizeof(Wide));
        EXPECT_EQ(again, block) << "the block went back to the pool";
        BlockPool::Release(again, sizeof(Wide));
    }
}

// Copies, moves, assignments and swaps leave one live callable per non-empty wrapper, and every
// callable is destroyed exactly once.
TYPED_TEST(InlineFunctionOf, EachCallableIsDestroyedExactlyOnce) {
    Counts c;
    {
        Fn a = TypeParam(&c);
        EXPECT_EQ(c.live, 1);
        EXPECT_EQ(a(2), 2);

        Fn b = a;  // a copy has its own state
        EXPECT_EQ(c.live, 2);
        EXPECT_EQ(b(5), 7);
        EXPECT_EQ(a(1), 3);

        Fn m = std::move(a);
        EXPECT_FALSE(a);
        EXPECT_EQ(c.live, 2);
        EXPECT_EQ(m(1), 4);

        b = m;  // the old callable of b goes
        EXPECT_EQ(c.live, 2);
        EXPECT_EQ(b(0), 4);

        a = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(c.live, 2);

        a.swap(b);
        EXPECT_FALSE(a);
        EXPECT_EQ(b(10), 14);
        swap(m, b);
        EXPECT_EQ(m(0), 14);
        EXPECT_EQ(b(0), 4);

        m = TypeParam(&c);  // replaced by a fresh one
        EXPECT_EQ(m(1), 1);
        EXPECT_EQ(c.live, 2);

        b = nullptr;
        EXPECT_EQ(c.live, 1);
    }
    EXPECT_EQ(c.live, 0);
}

// Assigning a wrapper to itself, by copy or by move, keeps its callable and its state.
TYPED_TEST(InlineFunctionOf, SelfAssignmentKeepsTheCallable) {
    Counts c;
    {
        Fn f = TypeParam(&c);
        f(3);
        Fn& same = f;
        f = same;
        EXPECT_EQ(f(1), 4);
        f = std::move(same);
        EXPECT_EQ(f(1), 5);
        f.swap(same);
        EXPECT_EQ(f(1), 6);
        EXPECT_EQ(c.live, 1);
    }
    EXPECT_EQ(c.live, 0);
}

void Twice(int& v) { v *= 2; }

// What std::function calls empty is empty here too, and calling it throws.
TEST(InlineFunction, EmptyWrappersThrowWhenCalled) {
    void (*nullFn)(int&) = nullptr;
    const InlineFunction<void(int&)> cases[] = {
        {},
        nullptr,
        nullFn,
        std::function<void(int&)>{},
        InlineFunction<void(int&), 16>{},
    };
    for (const auto& f : cases) {
        EXPECT_FALSE(f);
        EXPECT_TRUE(f == nullptr);
        int v = 1;
        EXPECT_THROW(f(v), std::bad_function_call);
    }
    InlineFunction<void(int&)> set = Twice;
    int v = 3;
    set(v);
    EXPECT_EQ(v, 6);
    set = std::function<void(int&)>(Twice);
    set(v);
    EXPECT_EQ(v, 12);
    set = nullFn;
    EXPECT_FALSE(set);
}

// Arguments keep their kind (references stay references, move-only values pass), and a result
// converts to the declared one.
TEST(InlineFunction, ArgumentsAndResultsPassAsDeclared) {
    InlineFunction<std::string(std::unique_ptr<int>, const std::string&)> f =
        [](std::unique_ptr<int> p, const std::string& s) { return s + std::to_string(*p); };
    EXPECT_EQ(f(std::make_unique<int>(7), "n"), "n7");

    InlineFunction<long(int)> widen = [](int x) { return x * 3; };
    EXPECT_EQ(widen(5), 15L);

    InlineFunction<void(int)> drop = [](int x) { return x; };  // the result is dropped
    drop(1);

    struct Member {
        int v = 4;
    };
    InlineFunction<int(const Member&)> get = &Member::v;
    EXPECT_EQ(get(Member{}), 4);
}

}  // namespace
