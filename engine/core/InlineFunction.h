#pragma once
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/BlockPool.h"

namespace engine {

// A copyable function wrapper like std::function, with room for the callable in the object
// itself: a callable of up to `Capacity` bytes (pointer-aligned at most, and nothrow movable) is
// kept inline whatever it captures (shared_ptr, weak_ptr, small structs); a bigger one goes to a
// BlockPool block. std::function keeps only trivially copyable callables of 16 bytes inline and
// takes everything else from the heap.
//
//   InlineFunction<void(int)> f = [keep = std::make_shared<int>(0)](int v) { *keep += v; };
//   if (f) f(1);
//
// Built from a null function pointer, a null member pointer or an empty std::function (or
// InlineFunction), it is empty. Calling an empty one throws std::bad_function_call. The callable
// is called as a non-const lvalue (as std::function does), and it moves with the wrapper: a
// callable must not move the wrapper that holds it while it runs.
inline constexpr std::size_t kInlineFunctionCapacity = 48;

template <class Signature, std::size_t Capacity = kInlineFunctionCapacity>
class InlineFunction;

namespace detail {
template <class F>
struct IsInlineFunction : std::false_type {};
template <class S, std::size_t N>
struct IsInlineFunction<InlineFunction<S, N>> : std::true_type {};

template <class F>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

// True when `f` stands for no callable (the cases std::function treats as empty).
template <class F>
bool IsNullCallable(const F& f) noexcept {
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F>) return f == nullptr;
    else if constexpr (IsStdFunction<F>::value || IsInlineFunction<F>::value) return !f;
    else return false;
}
}  // namespace detail

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
    static_assert(Capacity >= sizeof(void*), "room for at least the spilled callable's pointer");

    // Checked lazily, invocability first: a type being defined (one that takes an InlineFunction
    // in a constructor) is asked about here before it is complete.
    template <class F>
    static constexpr bool kCallable =
        std::conjunction_v<std::negation<std::is_same<std::decay_t<F>, InlineFunction>>,
                           std::is_invocable_r<R, std::decay_t<F>&, Args...>, std::is_copy_constructible<std::decay_t<F>>>;

public:
    using result_type = R;

    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}  // NOLINT: implicit like std::function's

    template <class F, std::enable_if_t<kCallable<F>, int> = 0>
    InlineFunction(F&& f) {  // NOLINT: implicit like std::function's
        using D = std::decay_t<F>;
        if (detail::IsNullCallable(f)) return;
        if constexpr (kFitsInline<D>) {
            ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
        } else {
            void* block = Allocate<D>();
            try {
                ::new (block) D(std::forward<F>(f));
            } catch (...) {
                Release<D>(block);
                throw;
            }
            *reinterpret_cast<void**>(buf_) = block;
        }
        call_ = &Call<D>;
        ops_ = &kOps<D>;
    }

    InlineFunction(const InlineFunction& other) {
        if (!other.call_) return;
        other.ops_->copy(buf_, other.buf_);
        call_ = other.call_;
        ops_ = other.ops_;
    }
    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }

    ~InlineFunction() { Reset(); }

    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) InlineFunction(other).swap(*this);
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    template <class F, std::enable_if_t<kCallable<F>, int> = 0>
    InlineFunction& operator=(F&& f) {
        InlineFunction(std::forward<F>(f)).swap(*this);
        return *this;
    }

    void swap(InlineFunction& other) noexcept {
        if (this == &other) return;
        InlineFunction tmp(std::move(other));
        other = std::move(*this);
        *this = std::move(tmp);
    }
    friend void swap(InlineFunction& a, InlineFunction& b) noexcept { a.swap(b); }

    explicit operator bool() const noexcept { return call_ != nullptr; }
    friend bool operator==(const InlineFunction& f, std::nullptr_t) noexcept { return !f; }

    R operator()(Args... args) const {
        if (!call_) throw std::bad_function_call();
        return call_(buf_, std::forward<Args>(args)...);
    }

    // True when a callable of type F is kept in the object (no block taken).
    template <class F>
    static constexpr bool kFitsInline = sizeof(F) <= Capacity && alignof(F) <= alignof(void*) &&
                                        std::is_nothrow_move_constructible_v<F>;

private:
    using Invoker = R (*)(unsigned char* self, Args&&... args);
    // What a call does not need, out of line. A null relocate or destroy stands for a byte copy
    // of the buffer or nothing to do (trivial callables, and the pointer of a spilled one).
    struct Ops {
        std::size_t bytes;  // copied by a byte-copy relocation (none for an empty callable)
        void (*copy)(unsigned char* to, unsigned char* from);
        // Move-constructs into `to` and destroys what `from` held.
        void (*relocate)(unsigned char* to, unsigned char* from) noexcept;
        void (*destroy)(unsigned char* self) noexcept;
    };

    template <class D>
    static void* Allocate() {
        if constexpr (alignof(D) > alignof(std::max_align_t))
            return ::operator new(sizeof(D), std::align_val_t(alignof(D)));
        else
            return BlockPool::Allocate(sizeof(D));
    }
    template <class D>
    static void Release(void* block) noexcept {
        if constexpr (alignof(D) > alignof(std::max_align_t))
            ::operator delete(block, std::align_val_t(alignof(D)));
        else
            BlockPool::Release(block, sizeof(D));
    }

    template <class D>
    static D& Target(unsigned char* self) noexcept {
        if constexpr (kFitsInline<D>) return *std::launder(reinterpret_cast<D*>(self));
        else return **reinterpret_cast<D**>(self);
    }

    template <class D>
    static R Call(unsigned char* self, Args&&... args) {
        if constexpr (std::is_void_v<R>) std::invoke(Target<D>(self), std::forward<Args>(args)...);
        else return std::invoke(Target<D>(self), std::forward<Args>(args)...);
    }

    template <class D>
    static constexpr bool kTrivialInline = kFitsInline<D> && std::is_trivially_copyable_v<D>;

    template <class D>
    static constexpr Ops kOps = {
        std::is_empty_v<D> ? 0 : kFitsInline<D> ? sizeof(D) : sizeof(void*),
        [](unsigned char* to, unsigned char* from) {
            const D& src = Target<D>(from);
            if constexpr (kFitsInline<D>) {
                ::new (static_cast<void*>(to)) D(src);
            } else {
                void* block = Allocate<D>();
                try {
                    ::new (block) D(src);
                } catch (...) {
                    Release<D>(block);
                    throw;
                }
                *reinterpret_cast<void**>(to) = block;
            }
        },
        kFitsInline<D> && !kTrivialInline<D>
            ? +[](unsigned char* to, unsigned char* from) noexcept {
                  D& src = Target<D>(from);
                  ::new (static_cast<void*>(to)) D(std::move(src));
                  src.~D();
              }
            : nullptr,
        kTrivialInline<D> ? nullptr : +[](unsigned char* self) noexcept {
            D& d = Target<D>(self);
            d.~D();
            if constexpr (!kFitsInline<D>) Release<D>(&d);
        },
    };

    void Reset() noexcept {
        if (!call_) return;
        const Ops* ops = ops_;
        call_ = nullptr;  // empty before the callable's destructor runs (it may look at this)
        if (ops->destroy) ops->destroy(buf_);
    }
    void TakeFrom(InlineFunction& other) noexcept {
        if (!other.call_) return;
        if (other.ops_->relocate) other.ops_->relocate(buf_, other.buf_);
        else std::memcpy(buf_, other.buf_, other.ops_->bytes);
        call_ = other.call_;
        ops_ = other.ops_;
        other.call_ = nullptr;
    }

    alignas(void*) mutable unsigned char buf_[Capacity];
    Invoker call_ = nullptr;
    const Ops* ops_ = nullptr;
};

}  // namespace engine
