/*
 * Runs coroutines as routines that stop at waits, with one shared state for a started routine and
 * the frames it awaits. RoutineSet::Start hands the root frame to a state and resumes it; the
 * routine runs until a wait parks its frame in the state and gives a Resumer to the scheduler or a
 * registrar. Calling that leads through ResumeWait, which checks the ticket, back to Resume. The
 * frames of a started routine are destroyed by the outermost Resume, or by Stop while nothing
 * runs, so none is freed under code still executing in it. Released states go to a spare list for
 * reuse.
 */
#include "engine/task/Routine.h"

#include <cstdio>
#include <exception>
#include <iterator>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace engine {

// ---- RoutineState ----

void RoutineState::Resume(std::coroutine_handle<> h) {
    if (!alive || stopRequested || !h) return;
    bool wasRunning = running;
    running = true;
    h.resume();
    running = wasRunning;
    // A nested Resume, as when a registrar calls its resume at once, leaves the frames to the
    // outer one, which still has them on the stack.
    if (!wasRunning && (stopRequested || done)) DestroyFrames();
}

// Marked dead first, so a cleanup that resumes or stops this routine does nothing. Destroying the
// root takes the chain with it: an awaited Routine held in a frame destroys its own frame in turn.
// This comes last, as the promise may hold the last reference to this state.
void RoutineState::DestroyFrames() {
    alive = false;
    auto pending = std::move(cleanups);
    cleanups.clear();
    for (auto& fn : pending)
        if (fn) fn();
    if (root) {
        auto r = root;
        root = {};
        r.destroy();
    }
}

void RoutineState::ResumeWait(std::uint64_t waitTicket) {
    if (waitTicket != ticket || !waiting) return;
    // Using up the ticket makes further calls stale: a wait with ticket 5 leaves 6 behind, so a
    // second call with 5 returns above.
    ++ticket;
    const auto h = waiting;
    waiting = {};
    // Held while the routine runs: its last frame may go with it.
    const auto keep = weak_from_this().lock();
    if (keep) Resume(h);
}

namespace {
// Never destroyed, like the states in it.
std::vector<RoutineState*>& SpareStates() {
    static auto* spare = new std::vector<RoutineState*>();
    return *spare;
}

// Deleter of the pointers from Make: resets the state and keeps its memory, so old resumers can
// still read the ticket through their plain pointers.
struct RecycleState {
    void operator()(RoutineState* s) const noexcept {
        s->owner = OwnerToken();
        s->root = {};
        s->alive = true;
        s->running = false;
        s->stopRequested = false;
        s->done = false;
        s->cleanups.clear();
        s->waiting = {};
        ++s->ticket;  // every wait of its last routine is stale now
        SpareStates().push_back(s);
    }
};
}  // namespace

std::shared_ptr<RoutineState> RoutineState::Make() {
    auto& spare = SpareStates();
    RoutineState* s = nullptr;
    if (!spare.empty()) {
        s = spare.back();
        spare.pop_back();
    } else {
        s = new RoutineState();
    }
    // Building a new shared pointer also renews the state's weak self-reference, which expired
    // with its last life.
    return std::shared_ptr<RoutineState>(s, RecycleState{}, BlockPoolAllocator<RoutineState>{});
}

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// Returning the child's handle transfers control to it without nesting a resume. With the parent's
// state, a wait inside the child parks the whole chain.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept {
    h_.promise().state = parent.promise().state;
    h_.promise().continuation = parent;
    return h_;
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    auto& p = h.promise();
    // After a stop or an exception the parent is not resumed; control falls back to Resume, which
    // destroys the chain.
    if (p.state && p.state->stopRequested) return std::noop_coroutine();
    if (p.continuation) return p.continuation;
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "engine: routine stopped by an exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "engine: routine stopped by an unknown exception\n");
    }
    if (state) state->stopRequested = true;
}

// ---- handles and sets ----

void RoutineHandle::Stop() {
    if (!state_ || !state_->alive) return;
    // A running frame cannot be destroyed, so the routine goes on until control returns to the
    // outermost Resume.
    if (state_->running) state_->stopRequested = true;
    else state_->DestroyFrames();
}

RoutineSet::~RoutineSet() { StopAll(); }

RoutineHandle RoutineSet::Start(Routine r, OwnerToken owner) {
    auto h = r.release();
    if (!h) return {};
    // Forget the routines that have ended.
    std::erase_if(states_, [](const std::shared_ptr<RoutineState>& s) { return !s->alive; });
    auto state = RoutineState::Make();
    state->owner = owner;
    state->root = h;
    h.promise().state = state;
    // Listed before the first resume, so a StopAll called by the routine itself finds it.
    states_.push_back(state);
    state->Resume(h);
    return RoutineHandle(state);
}

void RoutineSet::StopAll() {
    if (states_.empty()) return;  // every deactivation comes here
    // Stopped from a buffer of their own: a stop may start another routine here.
    States stopping = std::move(spare_);
    // Say A is running, B is waiting and B's cleanup starts C: A is flagged, B is destroyed, and
    // the list ends up as A, C.
    stopping.clear();
    std::swap(stopping, states_);
    for (std::size_t i = 0; i < stopping.size(); ++i) RoutineHandle(stopping[i]).Stop();
    // Those still alive (running, told to stop) stay, before any started meanwhile.
    std::erase_if(stopping, [](const std::shared_ptr<RoutineState>& s) { return !s->alive; });
    stopping.insert(stopping.end(), std::make_move_iterator(states_.begin()), std::make_move_iterator(states_.end()));
    std::swap(stopping, states_);
    stopping.clear();
    spare_ = std::move(stopping);
}

std::size_t RoutineSet::RunningCount() const {
    std::size_t n = 0;
    for (auto& s : states_)
        if (s->alive && !s->done) ++n;
    return n;
}

namespace {
RoutineSet& FreeRoutines() {
    static RoutineSet set;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetListener([] { FreeRoutines().StopAll(); });
    }
    return set;
}
}  // namespace

RoutineHandle StartFreeRoutine(Routine r) { return FreeRoutines().Start(std::move(r), OwnerToken()); }
void StopFreeRoutines() { FreeRoutines().StopAll(); }

// ---- component routines ----

RoutineSet& RoutinesOf(Component& owner) {
    if (auto* set = dynamic_cast<RoutineSet*>(owner.ownedWork())) return *set;
    auto set = std::make_unique<RoutineSet>();
    RoutineSet& ref = *set;
    owner.SetOwnedWork(std::move(set));
    return ref;
}

RoutineHandle StartOwnedRoutine(Component& owner, Routine r) {
    GameObject* go = owner.gameObject();
    // A refused routine has run nothing, being lazy, and its frame is destroyed with `r`.
    if (owner.IsDestroyed() || !go || !go->activeInHierarchy()) {
        std::fprintf(stderr, "engine: routine not started: \"%s\" is inactive or destroyed\n",
                     go ? go->name().c_str() : "?");
        return {};
    }
    return RoutinesOf(owner).Start(std::move(r), OwnerToken(&owner));
}

// ---- waits ----

void RoutineWait::Capture(std::coroutine_handle<RoutinePromise> h) {
    state = h.promise().state;
    handle = h;
}

std::function<void()> RoutineWait::Resumer() {
    RoutineState* st = state.get();
    if (!st) return [] {};
    st->waiting = handle;
    // A new ticket also outdates the resumers of earlier waits.
    const std::uint64_t ticket = ++st->ticket;
    return [st, ticket] { st->ResumeWait(ticket); };
}

void WaitForSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    Capture(h);
    Scheduler::After(state->owner, seconds, Resumer(), unscaled);
}

void WaitFrames::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    Capture(h);
    Scheduler::AfterFrames(state->owner, frames, Resumer());
}

void WaitForEndOfFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    Capture(h);
    Scheduler::EndOfFrame(state->owner, Resumer());
}

void WaitUntil::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    Capture(h);
    // The callback cancels itself by an id that is known only once EveryFrame has returned, hence
    // the shared slot.
    auto id = std::make_shared<Scheduler::Id>(0);
    auto resume = Resumer();
    std::weak_ptr<RoutineState> weak = state;
    *id = Scheduler::EveryFrame(state->owner, [p = pred, resume, id, weak] {
        // The weak reference fails once the state is released, even if it has been recycled since,
        // so the polling ends with its routine.
        auto st = weak.lock();
        if (!st || !st->alive) {
            Scheduler::Cancel(*id);
            return;
        }
        if (p()) {
            Scheduler::Cancel(*id);
            resume();
        }
    });
}

void WaitCallback::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    Capture(h);
    // A registrar that resumes at once may run the routine past this wait and destroy the awaiter,
    // so only the local `st` is used after the call. The cleanup stays listed until the routine
    // ends, even when its own wait has resumed, so it must tolerate a late call.
    auto st = state;
    auto cleanup = registrar(Resumer());
    if (cleanup && st->alive && !st->done) st->cleanups.push_back(std::move(cleanup));
}

}  // namespace engine
