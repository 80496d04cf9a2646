#include "engine/core/Scheduler.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

namespace {

enum class Kind { Scaled, Unscaled, Frames, EndOfFrame, Every };

struct Entry {
    Scheduler::Id id;
    Kind kind;
    double due;  // time, or frame number
    OwnerToken owner;
    std::function<void()> fn;
};

struct State {
    std::vector<Entry> timers;      // scaled, unscaled, frames, every
    std::vector<Entry> endOfFrame;
    std::unordered_set<Scheduler::Id> cancelled;
    Scheduler::Id nextId = 1;
    bool inEndOfFrame = false;
    std::vector<Entry> endOfFrameNext;  // asked for during the end-of-frame step
};

State& St() {
    static State s;
    return s;
}

bool IsDue(const Entry& e) {
    constexpr double eps = 1e-6;
    switch (e.kind) {
        case Kind::Scaled: return Time::time() + eps >= e.due;
        case Kind::Unscaled: return Time::unscaledTime() + eps >= e.due;
        case Kind::Frames: return double(Time::frameCount()) >= e.due;
        case Kind::Every: return double(Time::frameCount()) >= e.due;
        default: return false;
    }
}

Scheduler::Id Push(Kind kind, double due, OwnerToken owner, std::function<void()> fn) {
    auto& s = St();
    Entry e{s.nextId++, kind, due, std::move(owner), std::move(fn)};
    Scheduler::Id id = e.id;
    if (kind == Kind::EndOfFrame) (s.inEndOfFrame ? s.endOfFrameNext : s.endOfFrame).push_back(std::move(e));
    else s.timers.push_back(std::move(e));
    return id;
}

}  // namespace

Scheduler::Id Scheduler::After(OwnerToken owner, double seconds, std::function<void()> fn, bool unscaled) {
    return Push(unscaled ? Kind::Unscaled : Kind::Scaled,
                (unscaled ? Time::unscaledTime() : Time::time()) + std::max(0.0, seconds), std::move(owner),
                std::move(fn));
}

Scheduler::Id Scheduler::AfterFrames(OwnerToken owner, int frames, std::function<void()> fn) {
    return Push(Kind::Frames, double(Time::frameCount() + std::max(1, frames)), std::move(owner), std::move(fn));
}

Scheduler::Id Scheduler::EndOfFrame(OwnerToken owner, std::function<void()> fn) {
    return Push(Kind::EndOfFrame, 0.0, std::move(owner), std::move(fn));
}

Scheduler::Id Scheduler::EveryFrame(OwnerToken owner, std::function<void()> fn) {
    return Push(Kind::Every, double(Time::frameCount() + 1), std::move(owner), std::move(fn));
}

void Scheduler::Cancel(Id id) { St().cancelled.insert(id); }

bool Scheduler::IsPending(Id id) {
    auto& s = St();
    if (s.cancelled.count(id)) return false;
    auto has = [id](const std::vector<Entry>& v) {
        return std::any_of(v.begin(), v.end(), [id](const Entry& e) { return e.id == id; });
    };
    return has(s.timers) || has(s.endOfFrame) || has(s.endOfFrameNext);
}

void Scheduler::RunTimers() {
    auto& s = St();
    // Take the entries due now; anything added while running waits for a later frame.
    std::vector<Entry> due;
    std::vector<Entry> keep;
    keep.reserve(s.timers.size());
    for (auto& e : s.timers) {
        if (s.cancelled.count(e.id) || !e.owner.Alive()) {
            s.cancelled.erase(e.id);
            continue;
        }
        if (IsDue(e)) due.push_back(std::move(e));
        else keep.push_back(std::move(e));
    }
    s.timers = std::move(keep);
    for (auto& e : due) {
        if (s.cancelled.count(e.id)) {
            if (e.kind != Kind::Every) s.cancelled.erase(e.id);
            continue;
        }
        if (!e.owner.Alive()) continue;
        if (e.kind == Kind::Every) {
            auto fn = e.fn;
            e.due = double(Time::frameCount() + 1);
            s.timers.push_back(e);
            fn();
        } else {
            e.fn();
        }
    }
}

void Scheduler::RunEndOfFrame() {
    auto& s = St();
    s.inEndOfFrame = true;
    auto list = std::move(s.endOfFrame);
    s.endOfFrame.clear();
    for (auto& e : list) {
        if (s.cancelled.count(e.id)) {
            s.cancelled.erase(e.id);
            continue;
        }
        if (e.owner.Alive()) e.fn();
    }
    s.inEndOfFrame = false;
    s.endOfFrame = std::move(s.endOfFrameNext);
    s.endOfFrameNext.clear();
}

void Scheduler::Reset() {
    auto& s = St();
    s.timers.clear();
    s.endOfFrame.clear();
    s.endOfFrameNext.clear();
    s.cancelled.clear();
    s.inEndOfFrame = false;
}

std::size_t Scheduler::PendingCount() {
    auto& s = St();
    return s.timers.size() + s.endOfFrame.size() + s.endOfFrameNext.size();
}

}  // namespace engine
