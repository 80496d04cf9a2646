/*
 * Animates values over time: a tween turns elapsed time into an eased ratio and passes it to a
 * setter. Create puts the tween in one shared State, in a list in creation order and in a map by
 * uid; a handle keeps the uid and looks the tween up on each call. After Update, Tick advances the
 * listed tweens, and their callbacks may create, cancel or reset tweens meanwhile. Ending a tween
 * therefore only marks it dead, and Prune erases the dead ones once no tick is running. A tween
 * whose target has died stops without completing.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

// Settings, progress and callbacks of one tween. It is shared by the list, the map and whoever is
// calling into it, so a callback can cancel its own tween without freeing the data in use.
struct TweenData {
    std::uint64_t uid = 0;
    int id = -1;
    // Tells a tween without a target, which runs on its own, from one whose target has died, which
    // must stop.
    bool hasTarget = false;
    OwnerToken target;
    const Object* targetObject = nullptr;      // compared only while the target lives
    const GameObject* targetGameObject = nullptr;
    float duration = 0.f;
    float delay = 0.f;
    Ease ease = Ease::Linear;
    float overshoot = easing::kDefaultOvershoot;
    int shakeCycles = easing::kDefaultShakeCycles;
    LoopType loopType = LoopType::Restart;
    // Negative is endless; 0 and 1 both play once (TotalLoops).
    int loops = 1;
    bool unscaled = false;
    std::int64_t createdFrame = 0;
    bool started = false;
    bool dead = false;
    float waited = 0.f;
    double elapsed = 0.0;  // within the current loop
    int loopsDone = 0;
    // Last: the frame's checks read the fields above and only `apply` of these.
    InlineFunction<void(float)> apply;
    InlineFunction<void(float)> onUpdate;
    InlineFunction<void()> begin;
    InlineFunction<void()> onStart;
    InlineFunction<void()> onComplete;

    bool TargetAlive() const { return !hasTarget || target.Alive(); }
    int TotalLoops() const { return loops < 0 ? -1 : std::max(1, loops); }
    // Sets the value at ratio `p` of loop `loop`; returns the eased ratio.
    float ApplyAt(int loop, float p) {
        // Odd loops of a ping-pong run backward: loop 1 at p = 0.25 is eased at 0.75, and at p = 1
        // it is eased at 0, back at the start value.
        const bool backward = loopType == LoopType::PingPong && (loop % 2) == 1;
        const float e = easing::Evaluate(ease, backward ? 1.f - p : p, overshoot, shakeCycles);
        if (apply) apply(e);
        return e;
    }
};

namespace {

struct State {
    std::vector<std::shared_ptr<TweenData>> tweens;  // in creation order
    std::unordered_map<std::uint64_t, std::shared_ptr<TweenData>, std::hash<std::uint64_t>, std::equal_to<>,
                       BlockPoolAllocator<std::pair<const std::uint64_t, std::shared_ptr<TweenData>>>>
        byUid;
    // The target objects of the tweens in `tweens` (dead ones too), sorted, with repeats: a look-up
    // by target that finds none there needs no walk.
    std::vector<const GameObject*> targets;
    // Starts at 1, since 0 marks an empty handle, and is not reset with the world, so an old
    // handle cannot reach a new tween.
    std::uint64_t nextUid = 1;
    bool hooked = false;
    // Above zero while Tick walks `tweens` by index; erasing then would shift entries under the
    // walk.
    int ticking = 0;
};

State& S() {
    static State s;
    return s;
}

void EnsureHooked() {
    auto& s = S();
    if (s.hooked) return;
    s.hooked = true;
    FrameLoop::AddHook(FramePhase::AfterUpdate, [] { Tweens::Tick(); });
    World::AddResetListener([] {
        auto& st = S();
        // Tick or a callback may still hold one of these, so clearing the list alone would not
        // stop it.
        for (auto& t : st.tweens) t->dead = true;
        st.tweens.clear();
        st.byUid.clear();
        st.targets.clear();
    });
}

void AddTarget(const GameObject* go) {
    if (!go) return;
    auto& t = S().targets;
    // One entry per tween: two tweens on the same game object make two entries, and RemoveTarget
    // takes out just one of them.
    t.insert(std::upper_bound(t.begin(), t.end(), go), go);
}
void RemoveTarget(const GameObject* go) {
    if (!go) return;
    auto& t = S().targets;
    if (auto it = std::lower_bound(t.begin(), t.end(), go); it != t.end() && *it == go) t.erase(it);
}

void Prune() {
    auto& s = S();
    if (s.ticking != 0) return;
    if (std::erase_if(s.tweens, [](const std::shared_ptr<TweenData>& t) { return t->dead; }) == 0) return;
    std::erase_if(s.byUid, [](const auto& kv) { return kv.second->dead; });
    // Rebuilt from the survivors with a single sort, instead of one search and shift for each
    // erased tween.
    s.targets.clear();
    for (const auto& t : s.tweens)
        if (t->targetGameObject) s.targets.push_back(t->targetGameObject);
    std::sort(s.targets.begin(), s.targets.end());
}

// A tween target as the manager sees it: the object, and the game object whose tweens (its own
// and its components') it stands for, when it is one.
struct TargetKey {
    const Object* object;
    const GameObject* gameObject;  // null for a component or another kind of object
    // False when no tween in the list can match: none is tied to this object's game object.
    bool MayMatch() const {
        const GameObject* go = gameObject;
        if (!go) {
            // A component's tweens are filed under its game object, so a tween on a sibling
            // component also gives true here; Matches decides.
            auto* c = dynamic_cast<const Component*>(object);
            if (!c) return true;  // neither: only a walk can tell
            go = c->gameObject();
        }
        return std::binary_search(S().targets.begin(), S().targets.end(), go);
    }
};
TargetKey KeyOf(const Object* target) {
    // Most targets are plain game objects: their type alone tells, without a cast.
    if (typeid(*target) == typeid(GameObject)) return {target, static_cast<const GameObject*>(target)};
    return {target, dynamic_cast<const GameObject*>(target)};
}

bool Matches(const TweenData& d, const TargetKey& key) {
    // Liveness is checked before the pointers are compared: the address of a dead target may have
    // been given to another object since.
    if (d.dead || !d.hasTarget || !d.target.Alive()) return false;
    if (d.targetObject == key.object) return true;
    // A game object key also matches the tweens of its components, while a component key matches
    // just that component's own.
    return key.gameObject && d.targetGameObject == key.gameObject;
}

template <class V>
V LerpOf(const V& a, const V& b, float t) {
    // The ratio may pass 1: at an eased 1.088, a float going from 0 to 10 is at 10.88.
    if constexpr (std::is_same_v<V, float>) return a + (b - a) * t;
    else return V::Lerp(a, b, t);
}

// Ends a tween; with `complete` it takes its final value and runs OnComplete.
void FinishTween(TweenData& d, bool complete) {
    if (d.dead) return;
    // Set before the callbacks run, so one that cancels this tween again finds it ended already.
    d.dead = true;
    if (!complete || !d.TargetAlive()) return;
    // The tween never ran, so `begin` must still read the start value, which the final value can
    // depend on. OnStart is not called on this path.
    if (!d.started) {
        d.started = true;
        if (d.begin) d.begin();
        if (!d.TargetAlive()) return;
    }
    const int total = d.TotalLoops();
    // An endless tween completes as if at the end of its first loop. Two ping-pong loops end on
    // loop 1, which runs backward, so they finish at the start value.
    const float e = d.ApplyAt(total < 0 ? 0 : total - 1, 1.f);
    if (!d.TargetAlive()) return;
    if (d.onUpdate) d.onUpdate(e);
    if (d.onComplete && d.TargetAlive()) d.onComplete();
}

}  // namespace

// ---- TweenHandle ----

std::shared_ptr<TweenData> TweenHandle::Find() const {
    if (uid_ == 0) return nullptr;
    auto& m = S().byUid;
    auto it = m.find(uid_);
    return it == m.end() ? nullptr : it->second;
}

std::shared_ptr<TweenData> TweenHandle::Live() const {
    auto d = Find();
    return d && !d->dead ? d : nullptr;
}

bool TweenHandle::IsActive() const {
    auto d = Live();
    return d && d->TargetAlive();
}

// Still answers for an ended tween until Prune drops it, so OnComplete can read the id.
int TweenHandle::id() const {
    auto d = Find();
    return d ? d->id : -1;
}

// On an empty handle or an ended tween a setter does nothing and still returns the handle, so a
// chain of calls needs no check.
#define OV_TWEEN_SET(stmt)           \
    if (auto d = Live()) { stmt; }   \
    return *this

TweenHandle& TweenHandle::SetId(int id) { OV_TWEEN_SET(d->id = id); }
TweenHandle& TweenHandle::SetDelay(float seconds) { OV_TWEEN_SET(d->delay = std::max(0.f, seconds)); }
TweenHandle& TweenHandle::SetEase(Ease ease) { OV_TWEEN_SET(d->ease = ease); }
TweenHandle& TweenHandle::SetOvershoot(float overshoot) { OV_TWEEN_SET(d->overshoot = overshoot); }
TweenHandle& TweenHandle::SetShakeCycles(int cycles) { OV_TWEEN_SET(d->shakeCycles = std::max(1, cycles)); }
TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    OV_TWEEN_SET(d->loops = count < 0 ? -1 : count; d->loopType = type);
}
TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) { OV_TWEEN_SET(d->unscaled = unscaled); }
TweenHandle& TweenHandle::SetTarget(Object* target) {
    // The old game object leaves `targets` before its field is overwritten and the new one enters
    // afterwards; MayMatch relies on the two staying in step. A null target unties the tween,
    // which then runs on its own.
    OV_TWEEN_SET(RemoveTarget(d->targetGameObject); d->hasTarget = target != nullptr; d->target = OwnerToken(target); d->targetObject = target;
                 d->targetGameObject = target ? (dynamic_cast<GameObject*>(target)
                                                     ? static_cast<GameObject*>(target)
                                                     : (dynamic_cast<Component*>(target)
                                                            ? static_cast<Component*>(target)->gameObject()
                                                            : nullptr))
                                              : nullptr;
                 AddTarget(d->targetGameObject));
}
TweenHandle& TweenHandle::OnStart(InlineFunction<void()> fn) { OV_TWEEN_SET(d->onStart = std::move(fn)); }
TweenHandle& TweenHandle::OnUpdate(InlineFunction<void(float)> fn) { OV_TWEEN_SET(d->onUpdate = std::move(fn)); }
TweenHandle& TweenHandle::OnComplete(InlineFunction<void()> fn) { OV_TWEEN_SET(d->onComplete = std::move(fn)); }

#undef OV_TWEEN_SET

void TweenHandle::Cancel(bool complete) {
    if (auto d = Live()) {
        FinishTween(*d, complete);
        // Within a tick this call does nothing, and the Prune at the end of Tick erases the tween.
        Prune();
    }
}

// ---- Tweens ----

TweenHandle Tweens::Create(Object* target, float duration, InlineFunction<void()> begin,
                           InlineFunction<void(float)> apply) {
    EnsureHooked();
    auto& s = S();
    auto d = MakePooled<TweenData>();
    d->uid = s.nextUid++;
    d->duration = std::max(0.f, duration);
    d->begin = std::move(begin);
    d->apply = std::move(apply);
    d->createdFrame = Time::frameCount();
    s.tweens.push_back(d);
    s.byUid.emplace(d->uid, d);
    TweenHandle h(d->uid);
    // SetTarget finds the tween by its uid, so this must follow the insertion into the map.
    if (target) h.SetTarget(target);
    return h;
}


// The start value is read by `begin` when the tween starts, after its delay, not when it is
// created. Without a getter it stays V{}.
template <class V>
TweenHandle Tweens::MakeTo(Object* target, InlineFunction<V()> get, InlineFunction<void(V)> set, V to, float duration) {
    // The ends and the accessors in one pooled block, shared by the start and the step.
    struct Span {
        V from{};
        V to;
        InlineFunction<V()> get;
        InlineFunction<void(V)> set;
    };
    auto span = MakePooled<Span>(Span{V{}, to, std::move(get), std::move(set)});
    InlineFunction<void()> begin;
    if (span->get) begin = [span] { span->from = span->get(); };
    return Create(target, duration, std::move(begin), [span](float e) {
        if (span->set) span->set(LerpOf(span->from, span->to, e));
    });
}

// A getter that returns the constant `from` lets tweens with a fixed start share MakeTo with those
// that read theirs.
TweenHandle Tweens::Value(Object* target, float from, float to, float duration, InlineFunction<void(float)> set) {
    return MakeTo<float>(target, [from] { return from; }, std::move(set), to, duration);
}
TweenHandle Tweens::Value(Object* target, Vec2 from, Vec2 to, float duration, InlineFunction<void(Vec2)> set) {
    return MakeTo<Vec2>(target, [from] { return from; }, std::move(set), to, duration);
}
TweenHandle Tweens::Value(Object* target, Vec3 from, Vec3 to, float duration, InlineFunction<void(Vec3)> set) {
    return MakeTo<Vec3>(target, [from] { return from; }, std::move(set), to, duration);
}
TweenHandle Tweens::Value(Object* target, Color from, Color to, float duration, InlineFunction<void(Color)> set) {
    return MakeTo<Color>(target, [from] { return from; }, std::move(set), to, duration);
}

// `get` is called once, at the start. Each step then sets a value computed from both ends, so
// changes made elsewhere meanwhile are overwritten.
TweenHandle Tweens::To(Object* target, InlineFunction<float()> get, InlineFunction<void(float)> set, float to,
                       float duration) {
    return MakeTo<float>(target, std::move(get), std::move(set), to, duration);
}
TweenHandle Tweens::To(Object* target, InlineFunction<Vec2()> get, InlineFunction<void(Vec2)> set, Vec2 to,
                       float duration) {
    return MakeTo<Vec2>(target, std::move(get), std::move(set), to, duration);
}
TweenHandle Tweens::To(Object* target, InlineFunction<Vec3()> get, InlineFunction<void(Vec3)> set, Vec3 to,
                       float duration) {
    return MakeTo<Vec3>(target, std::move(get), std::move(set), to, duration);
}
TweenHandle Tweens::To(Object* target, InlineFunction<Color()> get, InlineFunction<void(Color)> set, Color to,
                       float duration) {
    return MakeTo<Color>(target, std::move(get), std::move(set), to, duration);
}

namespace {
// On false the callers return an empty handle, which still accepts the chained setters.
bool CheckTransform(const Transform* t, const char* what) {
    if (t && !t->IsDestroyed()) return true;
    std::fprintf(stderr, "engine: %s tween not started: no live transform\n", what);
    return false;
}
}  // namespace

// The transform pointers below are used only while the tween's target (the transform) lives.
TweenHandle Tweens::MoveLocal(Transform* t, Vec3 to, float duration) {
    if (!CheckTransform(t, "move")) return {};
    return MakeTo<Vec3>(t, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to, duration);
}
TweenHandle Tweens::Move(Transform* t, Vec3 to, float duration) {
    if (!CheckTransform(t, "move")) return {};
    return MakeTo<Vec3>(t, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, duration);
}
TweenHandle Tweens::Scale(Transform* t, Vec3 to, float duration) {
    if (!CheckTransform(t, "scale")) return {};
    return MakeTo<Vec3>(t, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, to, duration);
}
// The angle is interpolated as a plain number, not along the shorter way round: a start read as
// 350 with a goal of 10 passes through 180.
TweenHandle Tweens::RotateZ(Transform* t, float toDegrees, float duration) {
    if (!CheckTransform(t, "rotate")) return {};
    return MakeTo<float>(
        t, [t] { return t->localEulerAngles().z; },
        [t](float z) {
            // The angles are read anew at each step, so x and y keep what other code has set
            // meanwhile.
            auto e = t->localEulerAngles();
            e.z = z;
            t->SetLocalEulerAngles(e);
        },
        toDegrees, duration);
}

// ---- cancelling ----

namespace {
template <class Pred>
int CancelWhere(Pred pred, bool complete) {
    auto& s = S();
    // Collect first: completion callbacks may start or cancel tweens.
    std::vector<std::shared_ptr<TweenData>> hit;
    for (auto& t : s.tweens)
        if (!t->dead && pred(*t)) hit.push_back(t);
    // A tween ended by an earlier callback in this loop is skipped by FinishTween but still counts
    // in the result. Tweens started by the callbacks are not in `hit` and run on.
    for (auto& t : hit) FinishTween(*t, complete);
    Prune();
    return int(hit.size());
}
}  // namespace

int Tweens::Cancel(int id, bool complete) {
    // Tweens that were given no id carry -1, so a negative id must not select them.
    if (id < 0) return 0;
    return CancelWhere([id](const TweenData& d) { return d.id == id; }, complete);
}

int Tweens::Cancel(Object* target, bool complete) {
    if (!target) return 0;
    const TargetKey key = KeyOf(target);
    if (!key.MayMatch()) return 0;
    return CancelWhere([&key](const TweenData& d) { return Matches(d, key); }, complete);
}

void Tweens::CancelAll(bool complete) {
    CancelWhere([](const TweenData&) { return true; }, complete);
}

bool Tweens::IsTweening(int id) {
    if (id < 0) return false;
    // A tween still waiting out its delay counts as well.
    for (auto& t : S().tweens)
        if (!t->dead && t->id == id && t->TargetAlive()) return true;
    return false;
}

bool Tweens::IsTweening(Object* target) {
    if (!target) return false;
    const TargetKey key = KeyOf(target);
    if (!key.MayMatch()) return false;
    for (auto& t : S().tweens)
        if (Matches(*t, key)) return true;
    return false;
}

std::size_t Tweens::ActiveCount() {
    std::size_t n = 0;
    // A tween whose target died stays unmarked until a tick reaches it, hence the separate check.
    for (auto& t : S().tweens)
        if (!t->dead && t->TargetAlive()) ++n;
    return n;
}

// ---- ticking ----

void Tweens::Advance(TweenData& d) {
    if (d.dead) return;
    if (!d.TargetAlive()) {
        d.dead = true;  // the target is gone: stop silently
        return;
    }
    // The delta of the current frame covers time before the tween existed; counting it would start
    // the tween partly played.
    if (d.createdFrame == Time::frameCount()) return;  // first runs in the next frame
    double dt = d.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (!d.started) {
        d.waited += float(dt);
        // With a delay of 0.5 and frames of 0.2, `waited` reaches 0.6 in the third frame, and the
        // remaining 0.1 goes into the first loop. The small tolerance keeps rounding from costing
        // an extra frame.
        if (d.waited + 1e-6f < d.delay) return;
        dt = std::max(0.0, double(d.waited) - double(d.delay));  // time past the delay counts
        d.started = true;
        // The start value is read before OnStart, so a change made in that callback does not move
        // the start.
        if (d.begin) d.begin();
        if (d.onStart) d.onStart();
        if (d.dead) return;
        if (!d.TargetAlive()) {
            d.dead = true;
            return;
        }
    }
    d.elapsed += dt;
    const int total = d.TotalLoops();
    float e = 0.f;
    // A long frame may span several loops: with a duration of 1, three loops and 2.3 elapsed, two
    // passes use up a loop each and the third applies loop 2 at 0.3. The end values of the loops
    // passed over are not applied.
    for (;;) {
        if (d.duration > 0.f && d.elapsed + 1e-6 < d.duration) {
            e = d.ApplyAt(d.loopsDone, float(d.elapsed / d.duration));
            break;
        }
        // This loop is over.
        const int loop = d.loopsDone++;
        if (total >= 0 && d.loopsDone >= total) {
            e = d.ApplyAt(loop, 1.f);
            // Either break leads to the checks after the loop, which return before OnUpdate could
            // run a second time.
            if (d.dead || !d.TargetAlive()) break;
            if (d.onUpdate) d.onUpdate(e);
            if (d.dead || !d.TargetAlive()) break;
            // Marked before OnComplete, so the callback sees the tween as inactive and cannot
            // complete it twice.
            d.dead = true;
            if (d.onComplete) d.onComplete();
            return;
        }
        // Without this exit an endless tween would spin here, as `elapsed` never falls below a
        // zero duration. Counted loops pass here too: three loops of no length take three frames.
        if (d.duration <= 0.f) {  // endless with no length: one loop per frame
            e = d.ApplyAt(loop, 1.f);
            d.elapsed = 0.0;
            break;
        }
        // The tolerance above can end a loop slightly early, which would leave a negative
        // remainder.
        d.elapsed = std::max(0.0, d.elapsed - d.duration);
    }
    if (d.dead) return;
    if (!d.TargetAlive()) {
        d.dead = true;
        return;
    }
    if (d.onUpdate) d.onUpdate(e);
}

void Tweens::Tick() {
    auto& s = S();
    ++s.ticking;
    // Tweens created meanwhile are appended and wait for the next frame anyway.
    for (std::size_t i = 0; i < s.tweens.size(); ++i) {
        // The copy keeps the data alive if a reset clears the list. Indexing, with the size read
        // again on each pass, copes with the list growing or emptying during a callback.
        auto t = s.tweens[i];  // a callback may cancel or reset
        Advance(*t);
    }
    --s.ticking;
    Prune();
}

}  // namespace engine
