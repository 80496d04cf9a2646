#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/InlineFunction.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Easing.h"

namespace engine {

class Transform;
struct TweenData;

enum class LoopType {
    Restart,   // every loop runs start -> end
    PingPong,  // loops alternate start -> end, end -> start
};

// Handle to one tween: just its uid, looked up in the manager, so copies are trivial and a
// stale handle never reaches freed memory. Setters chain and are meant for right after creation;
// on a finished, cancelled or empty handle they do nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    // Unique per tween for the process (0: empty handle).
    std::uint64_t uid() const { return uid_; }
    // True until the tween completes, is cancelled, or its target is destroyed.
    bool IsActive() const;
    int id() const;

    // Caller-chosen id for Tweens::Cancel(id); -1 (the default) is none.
    TweenHandle& SetId(int id);
    // Seconds to wait before the tween starts (reads its start value, calls OnStart).
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    // Overshoot of Ease::OutBack (default 1.70158).
    TweenHandle& SetOvershoot(float overshoot);
    // Oscillations of Ease::Shake over the duration (default 4).
    TweenHandle& SetShakeCycles(int cycles);
    // `count` = number of runs of the duration: 1 (or 0) plays once, 2 plays twice (ping-pong:
    // there and back, ending at the start value), -1 loops until cancelled. The delay comes once.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // Follow unscaled time (runs under timeScale 0).
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    // Ties the tween to an object: once it is destroyed the tween stops without callbacks.
    // Transform tweens are tied to their transform already.
    TweenHandle& SetTarget(Object* target);

    // After the delay, once, when the tween starts.
    TweenHandle& OnStart(InlineFunction<void()> fn);
    // Every frame the tween runs, after the value is set, with the eased ratio.
    TweenHandle& OnUpdate(InlineFunction<void(float)> fn);
    // Once, after the last loop (or when cancelled with completion).
    TweenHandle& OnComplete(InlineFunction<void()> fn);

    // Stops the tween; with `complete`, jumps to its final value and runs OnComplete.
    void Cancel(bool complete = false);

private:
    friend class Tweens;
    explicit TweenHandle(std::uint64_t uid) : uid_(uid) {}
    std::shared_ptr<TweenData> Find() const;  // null once the tween is pruned
    std::shared_ptr<TweenData> Live() const;  // null once it has ended
    std::uint64_t uid_ = 0;
};

// The tween manager. Tweens advance once per frame in the frame loop's AfterUpdate phase, from
// the frame after the one that created them; World::Reset drops them all without callbacks.
class Tweens {
public:
    // From `from` to `to`; `set` receives each value. `target` (may be null) ties the tween.
    static TweenHandle Value(Object* target, float from, float to, float duration, InlineFunction<void(float)> set);
    static TweenHandle Value(Object* target, Vec2 from, Vec2 to, float duration, InlineFunction<void(Vec2)> set);
    static TweenHandle Value(Object* target, Vec3 from, Vec3 to, float duration, InlineFunction<void(Vec3)> set);
    static TweenHandle Value(Object* target, Color from, Color to, float duration, InlineFunction<void(Color)> set);

    // From the value `get` reads when the tween starts, to `to`.
    static TweenHandle To(Object* target, InlineFunction<float()> get, InlineFunction<void(float)> set, float to,
                          float duration);
    static TweenHandle To(Object* target, InlineFunction<Vec2()> get, InlineFunction<void(Vec2)> set, Vec2 to,
                          float duration);
    static TweenHandle To(Object* target, InlineFunction<Vec3()> get, InlineFunction<void(Vec3)> set, Vec3 to,
                          float duration);
    static TweenHandle To(Object* target, InlineFunction<Color()> get, InlineFunction<void(Color)> set, Color to,
                          float duration);

    // Transform tweens, from the current placement when the tween starts.
    static TweenHandle MoveLocal(Transform* t, Vec3 to, float duration);
    static TweenHandle Move(Transform* t, Vec3 to, float duration);  // world position
    static TweenHandle Scale(Transform* t, Vec3 to, float duration);  // local scale
    static TweenHandle RotateZ(Transform* t, float toDegrees, float duration);  // local z angle, no wrapping

    // Anchored position (UI): a Vec2 tween over the caller's getter and setter.
    static TweenHandle MoveAnchored(Object* target, InlineFunction<Vec2()> get, InlineFunction<void(Vec2)> set, Vec2 to,
                                    float duration) {
        return To(target, std::move(get), std::move(set), to, duration);
    }
    // Alpha of any graphic: a float tween over the caller's getter and setter.
    static TweenHandle Alpha(Object* target, InlineFunction<float()> get, InlineFunction<void(float)> set, float to,
                             float duration) {
        return To(target, std::move(get), std::move(set), to, duration);
    }

    // Cancels every running tween with this id (ids < 0 match nothing); returns how many.
    static int Cancel(int id, bool complete = false);
    // Cancels the tweens on `target`; for a game object also those on its components.
    static int Cancel(Object* target, bool complete = false);
    static void CancelAll(bool complete = false);

    static bool IsTweening(int id);
    static bool IsTweening(Object* target);
    static std::size_t ActiveCount();

    // One frame of tweening (the frame-loop hook calls this).
    static void Tick();

private:
    friend class TweenHandle;
    static TweenHandle Create(Object* target, float duration, InlineFunction<void()> begin,
                              InlineFunction<void(float)> apply);
    static void Advance(TweenData& d);
    template <class V>
    static TweenHandle MakeTo(Object* target, InlineFunction<V()> get, InlineFunction<void(V)> set, V to,
                              float duration);
};

}  // namespace engine
