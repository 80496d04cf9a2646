/*
 * Keeps callbacks in one shared state and runs them when their time, frame or end-of-frame step
 * comes. Push files each request under a fresh id, in the timer list or an end-of-frame list.
 * RunTimers and RunEndOfFrame move the entries to run into a local buffer before calling anything,
 * so callbacks may schedule, cancel or destroy owners meanwhile. There is no locking, so calls
 * must not overlap across threads.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

namespace {

enum class Kind { Scaled, Unscaled, Frames, EndOfFrame, Every };

struct Entry {
    Scheduler::Id id;
    Kind kind;
    // End-of-frame entries store 0 here and it is not read; their list alone decides when they
    // run.
    double due;  // time, or frame number
    OwnerToken owner;
    InlineFunction<void()> fn;
};

struct State {
    std::vector<Entry> timers;      // scaled, unscaled, frames, every
    std::vector<Entry> endOfFrame;
    std::vector<Scheduler::Id> cancelled;  // few at a time: a scan beats a node per entry
    // Buffers of the last run, kept with their capacity so that a frame allocates nothing.
    std::vector<Entry> spareDue, spareKeep, spareEndOfFrame;
    Scheduler::Id nextId = 1;
    bool inEndOfFrame = false;
    std::vector<Entry> endOfFrameNext;  // asked for during the end-of-frame step
};

State& St() {
    static State s;
    return s;
}

bool IsCancelled(const State& s, Scheduler::Id id) {
    return !s.cancelled.empty() && std::find(s.cancelled.begin(), s.cancelled.end(), id) != s.cancelled.end();
}

// Order in the cancelled list does not matter, so the last id fills the gap and nothing is
// shifted.
void ForgetCancel(State& s, Scheduler::Id id) {
    auto it = std::find(s.cancelled.begin(), s.cancelled.end(), id);
    if (it == s.cancelled.end()) return;
    *it = s.cancelled.back();
    s.cancelled.pop_back();
}

// A buffer taken from `spare` (empty); nested runs get a fresh one.
std::vector<Entry> Take(std::vector<Entry>& spare) {
    std::vector<Entry> v = std::move(spare);
    // Puts the moved-from buffer in a known empty state, which is what a nested run then takes.
    spare = {};
    v.clear();
    return v;
}

bool IsDue(const Entry& e) {
    // Absorbs rounding in summed frame times: a timer due at 0.3 fires at 0.2999995 instead of a
    // frame late.
    constexpr double eps = 1e-6;
    switch (e.kind) {
        case Kind::Scaled: return Time::time() + eps >= e.due;
        case Kind::Unscaled: return Time::unscaledTime() + eps >= e.due;
        case Kind::Frames: return double(Time::frameCount()) >= e.due;
        case Kind::Every: return double(Time::frameCount()) >= e.due;
        default: return false;
    }
}

Scheduler::Id Push(Kind kind, double due, OwnerToken owner, InlineFunction<void()> fn) {
    auto& s = St();
    Entry e{s.nextId++, kind, due, std::move(owner), std::move(fn)};
    Scheduler::Id id = e.id;
    // During the end-of-frame step new requests go to a separate list, so a callback that asks for
    // itself again cannot keep the step going.
    if (kind == Kind::EndOfFrame) (s.inEndOfFrame ? s.endOfFrameNext : s.endOfFrame).push_back(std::move(e));
    else s.timers.push_back(std::move(e));
    return id;
}

}  // namespace

Scheduler::Id Scheduler::After(OwnerToken owner, double seconds, InlineFunction<void()> fn, bool unscaled) {
    // The due time is fixed now on the chosen clock; a negative delay counts as zero.
    return Push(unscaled ? Kind::Unscaled : Kind::Scaled,
                (unscaled ? Time::unscaledTime() : Time::time()) + std::max(0.0, seconds), std::move(owner),
                std::move(fn));
}

Scheduler::Id Scheduler::AfterFrames(OwnerToken owner, int frames, InlineFunction<void()> fn) {
    // At least one frame ahead: asking for 0 frames in frame 10 gives frame 11.
    return Push(Kind::Frames, double(Time::frameCount() + std::max(1, frames)), std::move(owner), std::move(fn));
}

Scheduler::Id Scheduler::EndOfFrame(OwnerToken owner, InlineFunction<void()> fn) {
    return Push(Kind::EndOfFrame, 0.0, std::move(owner), std::move(fn));
}

Scheduler::Id Scheduler::EveryFrame(OwnerToken owner, InlineFunction<void()> fn) {
    return Push(Kind::Every, double(Time::frameCount() + 1), std::move(owner), std::move(fn));
}

void Scheduler::Cancel(Id id) {
    auto& s = St();
    // Only notes the id. The entry stays in its list until a run drops it, so cancelling from
    // inside a callback leaves the lists being walked untouched.
    if (!IsCancelled(s, id)) s.cancelled.push_back(id);
}

bool Scheduler::IsPending(Id id) {
    auto& s = St();
    if (IsCancelled(s, id)) return false;
    auto has = [id](const std::vector<Entry>& v) {
        return std::any_of(v.begin(), v.end(), [id](const Entry& e) { return e.id == id; });
    };
    // A one-shot timer has left these lists by the time its callback runs, so it reads as not
    // pending there; a per-frame one has already been queued again.
    return has(s.timers) || has(s.endOfFrame) || has(s.endOfFrameNext);
}

void Scheduler::RunTimers() {
    auto& s = St();
    // Take the entries due now; anything added while running waits for a later frame.
    std::vector<Entry> due = Take(s.spareDue);
    std::vector<Entry> keep = Take(s.spareKeep);
    // Room for the case where nothing is due, so the loop does not reallocate.
    keep.reserve(s.timers.size());
    for (auto& e : s.timers) {
        if (IsCancelled(s, e.id) || !e.owner.Alive()) {
            ForgetCancel(s, e.id);
            continue;
        }
        // Both lists keep the stored order, so callbacks due in the same run go in that order and
        // not by due time.
        if (IsDue(e)) due.push_back(std::move(e));
        else keep.push_back(std::move(e));
    }
    // The waiting entries are back in place before the first callback, so new timers are appended
    // to the live list.
    std::swap(s.timers, keep);
    keep.clear();
    s.spareKeep = std::move(keep);
    for (auto& e : due) {
        // Checked again, because an earlier callback in this run may have cancelled this entry or,
        // below, destroyed its owner.
        if (IsCancelled(s, e.id)) {
            if (e.kind != Kind::Every) ForgetCancel(s, e.id);
            continue;
        }
        if (!e.owner.Alive()) continue;
        if (e.kind == Kind::Every) {
            // Queued again before the call (which may cancel it); its function goes back after.
            const std::size_t at = s.timers.size();
            s.timers.push_back(Entry{e.id, e.kind, double(Time::frameCount() + 1), e.owner, nullptr});
            if (e.fn) e.fn();
            // The callback may have called Reset or otherwise changed the list, so both position
            // and id must still match before the function is put back.
            if (at < s.timers.size() && s.timers[at].id == e.id) s.timers[at].fn = std::move(e.fn);
        } else if (e.fn) {
            e.fn();
        }
    }
    due.clear();
    s.spareDue = std::move(due);
}

void Scheduler::RunEndOfFrame() {
    auto& s = St();
    s.inEndOfFrame = true;
    std::vector<Entry> list = Take(s.spareEndOfFrame);
    // Leaves endOfFrame empty while the callbacks run.
    std::swap(list, s.endOfFrame);
    for (auto& e : list) {
        if (IsCancelled(s, e.id)) {
            ForgetCancel(s, e.id);
            continue;
        }
        if (e.owner.Alive() && e.fn) e.fn();
    }
    s.inEndOfFrame = false;
    // What was asked for during this step runs at the next frame's end.
    std::swap(s.endOfFrame, s.endOfFrameNext);
    s.endOfFrameNext.clear();
    list.clear();
    s.spareEndOfFrame = std::move(list);
}

void Scheduler::Reset() {
    auto& s = St();
    // nextId is not reset, so an id from before cannot match an entry made later.
    s.timers.clear();
    s.endOfFrame.clear();
    s.endOfFrameNext.clear();
    s.cancelled.clear();
    s.inEndOfFrame = false;
}

std::size_t Scheduler::PendingCount() {
    auto& s = St();
    // Counts stored entries, including cancelled ones that no run has dropped yet.
    return s.timers.size() + s.endOfFrame.size() + s.endOfFrameNext.size();
}

}  // namespace engine
