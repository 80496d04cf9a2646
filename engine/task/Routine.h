#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"
#include "engine/core/OwnedWork.h"

namespace engine {

class Component;
struct RoutinePromise;

// Shared by every frame of one running routine (the started one and those it awaits).
// States are recycled, never freed (Make), so a pending wait can hold a plain pointer and its
// ticket: a wait that is stale (resumed already, routine stopped, state reused) sees another ticket.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    OwnerToken owner;
    std::coroutine_handle<> root;
    bool alive = true;     // false once stopped or finished
    bool running = false;  // inside a resume
    bool stopRequested = false;
    bool done = false;
    std::vector<std::function<void()>> cleanups;  // undo pending waits (subscriptions) on stop
    std::coroutine_handle<> waiting;  // the frame suspended in the current wait
    std::uint64_t ticket = 0;         // the current wait's number
    void Resume(std::coroutine_handle<> h);
    void DestroyFrames();
    // Resumes `waiting` if `waitTicket` is still the current wait (at most once per wait).
    void ResumeWait(std::uint64_t waitTicket);
    // A fresh state (a recycled one when there is one).
    static std::shared_ptr<RoutineState> Make();
    // New states are carved from the block pool's chunks, not taken from the heap one by one.
    static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { BlockPool::Release(p, bytes); }
};

// A coroutine: `Routine Flow() { co_await WaitForSeconds(1); ... }`. It is lazy: it runs when
// started with Component::StartRoutine (at once, up to its first wait) or when awaited by
// another routine (which then resumes when it finishes).
class Routine {
public:
    using promise_type = RoutinePromise;
    Routine() = default;
    explicit Routine(std::coroutine_handle<RoutinePromise> h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it to completion inside the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept;
    void await_resume() const noexcept {}

    std::coroutine_handle<RoutinePromise> release() { auto h = h_; h_ = {}; return h; }

private:
    std::coroutine_handle<RoutinePromise> h_;
};

struct RoutinePromise {
    std::shared_ptr<RoutineState> state;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Frames come from the block pool: routines started per event reuse them.
    static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* frame, std::size_t bytes) noexcept { BlockPool::Release(frame, bytes); }
};

// Handle to a started routine: stop it, or ask whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const { return state_ && state_->alive && !state_->done; }
    void Stop();
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

// The routines of one component (kept in its owned work slot).
class RoutineSet : public OwnedWork {
public:
    ~RoutineSet() override;
    RoutineHandle Start(Routine r, OwnerToken owner);
    void StopAll() override;
    std::size_t RunningCount() const;

    // A component's set and its lists come from the block pool: a component made after another
    // went takes over that one's memory.
    static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { BlockPool::Release(p, bytes); }

private:
    using States = std::vector<std::shared_ptr<RoutineState>, BlockPoolAllocator<std::shared_ptr<RoutineState>>>;
    States states_;
    States spare_;  // StopAll's buffer, kept for its capacity
};

// Starts a routine owned by `owner` (what Component::StartRoutine calls): it runs at once up to
// its first wait. An inactive or destroyed owner starts nothing (an error line, an empty handle).
RoutineHandle StartOwnedRoutine(Component& owner, Routine r);
// The routines of a component (made on first use).
RoutineSet& RoutinesOf(Component& owner);

// Starts a routine that belongs to no component (it runs until it ends or StopFreeRoutines()).
RoutineHandle StartFreeRoutine(Routine r);
void StopFreeRoutines();

// ---- awaitables ----

// Base for waits: resumes the waiting routine through `resume` (called at most once).
struct RoutineWait {
    std::shared_ptr<RoutineState> state;
    std::coroutine_handle<> handle;
    // Returns a callable that resumes the routine once (later calls, and calls after a stop, do
    // nothing). Small enough to be held by a std::function without a heap block.
    std::function<void()> Resumer();
    void Capture(std::coroutine_handle<RoutinePromise> h);
};

struct WaitForSeconds : RoutineWait {
    double seconds;
    bool unscaled;
    explicit WaitForSeconds(double s, bool unscaledTime = false) : seconds(s), unscaled(unscaledTime) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime : WaitForSeconds {
    explicit WaitForSecondsRealtime(double s) : WaitForSeconds(s, true) {}
};

// Resumes `frames` frames later (1: the next frame), after Update.
struct WaitFrames : RoutineWait {
    int frames;
    explicit WaitFrames(int n = 1) : frames(n) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};
inline WaitFrames NextFrame() { return WaitFrames(1); }

struct WaitForEndOfFrame : RoutineWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};

// Resumes in the first frame (checked after Update) where `pred` holds; no wait if it holds now.
struct WaitUntil : RoutineWait {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred(); }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};
inline WaitUntil WaitWhile(std::function<bool()> p) {
    return WaitUntil([p = std::move(p)] { return !p(); });
}

// Generic wait: `registrar(resume)` arranges for `resume()` to be called later; it may return a
// cleanup run if the routine is stopped first (e.g. unsubscribe). Used to await stream values.
struct WaitCallback : RoutineWait {
    std::function<std::function<void()>(std::function<void()>)> registrar;
    explicit WaitCallback(std::function<std::function<void()>(std::function<void()>)> r) : registrar(std::move(r)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};

}  // namespace engine
