/*
 * Runs one replaceable callback per frame and offers delays, intervals and screen bounds tests to
 * derived behaviours. Update calls whatever _Update holds, while the delay helpers run as routines
 * beside it and leave it untouched. The screen bounds and camera position are static, so all
 * instances share them; they are computed on first need and kept until SetupScreenPos runs again
 * or a world reset clears them.
 */
#include "game/action/ActionBase.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/task/Routine.h"

namespace Utility {

std::optional<engine::Vec2> ActionBase::_WorldMinPos;
std::optional<engine::Vec2> ActionBase::_WorldMaxPos;
engine::Vec3 ActionBase::_CameraPos{};

namespace {
void Nothing() {}

// The callback is taken by value so that it lives in the coroutine's frame after the caller has
// returned.
engine::Routine DelayRoutine(float sec, std::function<void()> cb) {
    co_await engine::WaitForSeconds(sec);
    if (cb) cb();
}
// Waits for two NextFrame steps, not one, before calling back.
engine::Routine NextFrameRoutine(std::function<void()> cb) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (cb) cb();
}
engine::Routine EndOfFrameRoutine(std::function<void()> cb) {
    co_await engine::WaitForEndOfFrame();
    if (cb) cb();
}
bool g_resetHooked = false;
}  // namespace

ActionBase::ActionBase() : _Update(&Nothing) {
    // The listener clears static state, so one registration by the first instance serves them all.
    if (!g_resetHooked) {
        g_resetHooked = true;
        engine::World::AddResetListener([] { ResetScreenPos(); });
    }
}

void ActionBase::Update() {
    // A closure may replace itself while it runs: hold it here, and put it back unless it was
    // replaced (its captured state carries over to the next frame).
    std::function<void()> step = std::move(_Update);
    _Update = nullptr;
    if (step) step();
    if (!_Update) _Update = std::move(step);
}

// Installs a real no-op rather than null: Update takes an empty _Update to mean "not replaced" and
// would put the old step back.
void ActionBase::SetNothing() { _Update = &Nothing; }

void ActionBase::DelayAction(float sec, std::function<void()> cb) { StartRoutine(DelayRoutine(sec, std::move(cb))); }

void ActionBase::NextFrameAction(std::function<void()> cb) { StartRoutine(NextFrameRoutine(std::move(cb))); }

void ActionBase::IntervalAction(float sec, std::function<void()> cb, bool immediate) {
    _IntervalTimer = 0.0f;
    _Update = [this, sec, cb] {
        _IntervalTimer += engine::Time::deltaTime();
        if (_IntervalTimer >= sec) {
            // Time past the interval is dropped: with sec 1.0 and frames of 0.4 it fires at 1.2
            // and counts from 0 again.
            _IntervalTimer = 0.0f;
            cb();
        }
    };
    // Called after _Update is set, so the callback may itself replace or stop the interval.
    if (immediate) cb();
}

void ActionBase::CallEndOfFrame(std::function<void()> cb) { StartRoutine(EndOfFrameRoutine(std::move(cb))); }

void ActionBase::SetupScreenPos(engine::Camera* camera) {
    if (!camera) camera = engine::Camera::main();
    if (!camera) return;
    _CameraPos = camera->transform()->position();
    engine::Vec3 mn = camera->ViewportToWorldPoint({0.f, 0.f, 0.f});
    engine::Vec3 mx = camera->ViewportToWorldPoint({1.f, 1.f, 0.f});
    // The margin widens the view on each side: a visible x range of -5 to 5 becomes -7 to 7.
    _WorldMinPos = engine::Vec2{mn.x, mn.y} - engine::Vec2{ScreenPosBias, ScreenPosBias};
    _WorldMaxPos = engine::Vec2{mx.x, mx.y} + engine::Vec2{ScreenPosBias, ScreenPosBias};
}

void ActionBase::ResetScreenPos() {
    _WorldMinPos.reset();
    _WorldMaxPos.reset();
    _CameraPos = {};
}

bool ActionBase::IsDeadZone() const {
    engine::Vec3 p = transform()->position();
    return std::fabs(p.x) >= _CameraPos.x + DeadZoneDistance || std::fabs(p.y) >= _CameraPos.y + DeadZoneDistance;
}

bool ActionBase::IsOuterScreen() const {
    // Must come before IsDeadZone, which reads the _CameraPos set here. Without a camera the
    // bounds stay empty and only the dead zone test counts.
    if (!_WorldMinPos || !_WorldMaxPos) SetupScreenPos(nullptr);
    if (IsDeadZone()) return true;
    if (!_WorldMinPos || !_WorldMaxPos) return false;
    engine::Vec3 p = transform()->position();
    return p.x < _WorldMinPos->x || p.y < _WorldMinPos->y || p.x > _WorldMaxPos->x || p.y > _WorldMaxPos->y;
}

}  // namespace Utility
