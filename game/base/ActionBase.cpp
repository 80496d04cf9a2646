#include "game/base/ActionBase.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/task/Routine.h"
#include "game/base/Utility.h"

namespace Utility {

namespace {

engine::Routine DelayRoutine(float sec, std::function<void()> cb) {
    co_await engine::WaitForSeconds(sec);
    if (cb) cb();
}

engine::Routine NextFrameRoutine(std::function<void()> cb) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (cb) cb();
}

engine::Routine EndOfFrameRoutine(std::function<void()> cb) {
    co_await engine::WaitForEndOfFrame();
    if (cb) cb();
}

}  // namespace

ActionBase::ActionBase() : _Update(&Utility::Nothing) {}

void ActionBase::Update() {
    // The callback may replace itself while it runs: hold it here meanwhile, and put it back unless
    // it was replaced. No copy per frame, and state a closure keeps carries over to the next frame.
    std::function<void()> step = std::move(_Update);
    _Update = nullptr;
    if (step) step();
    if (!_Update) _Update = std::move(step);
}

void ActionBase::SetNothing() { _Update = &Utility::Nothing; }

void ActionBase::DelayAction(float sec, std::function<void()> cb) { StartRoutine(DelayRoutine(sec, std::move(cb))); }

void ActionBase::NextFrameAction(std::function<void()> cb) { StartRoutine(NextFrameRoutine(std::move(cb))); }

void ActionBase::CallEndOfFrame(std::function<void()> cb) { StartRoutine(EndOfFrameRoutine(std::move(cb))); }

void ActionBase::IntervalAction(float sec, std::function<void()> cb, bool immediate) {
    _IntervalTimer = 0.f;
    _IntervalSec = sec;
    _IntervalCallback = std::move(cb);
    ++_IntervalSerial;
    // Captures `this` alone: small enough to stay inside the std::function.
    _Update = [this] {
        _IntervalTimer += engine::Time::deltaTime();
        if (_IntervalTimer >= _IntervalSec) {
            _IntervalTimer = 0.f;
            CallInterval();
        }
    };
    if (immediate) CallInterval();
}

void ActionBase::CallInterval() {
    // Held here while it runs (it may start another interval), put back unless replaced.
    std::function<void()> cb = std::move(_IntervalCallback);
    _IntervalCallback = nullptr;
    const std::uint64_t serial = _IntervalSerial;
    if (cb) cb();
    if (serial == _IntervalSerial && !_IntervalCallback) _IntervalCallback = std::move(cb);
}

void ActionBase::ClearScreenPos() {
    _WorldMinPos.reset();
    _WorldMaxPos.reset();
    _CameraPos = {};
}

void ActionBase::SetupScreenPos(engine::Camera* camera) {
    if (!camera) camera = engine::Camera::main();
    engine::Vec3 min, max;
    if (camera) {
        _CameraPos = camera->transform()->position();
        min = camera->ViewportToWorldPoint({0.f, 0.f, 0.f});
        max = camera->ViewportToWorldPoint({1.f, 1.f, 0.f});
    } else {
        // No camera: the reference view (centred at the origin, half height 6.4, 9:16).
        _CameraPos = {};
        min = {-3.6f, -6.4f, 0.f};
        max = {3.6f, 6.4f, 0.f};
    }
    _WorldMinPos = engine::Vec2{min.x - ScreenPosBias, min.y - ScreenPosBias};
    _WorldMaxPos = engine::Vec2{max.x + ScreenPosBias, max.y + ScreenPosBias};
}

bool ActionBase::IsDeadZone() const {
    const engine::Vec3 p = transform()->position();
    return std::fabs(p.x) >= _CameraPos.x + DeadZoneDistance || std::fabs(p.y) >= _CameraPos.y + DeadZoneDistance;
}

bool ActionBase::IsOuterScreen() {
    if (!_WorldMinPos || !_WorldMaxPos) SetupScreenPos(nullptr);
    if (IsDeadZone()) return true;
    const engine::Vec3 p = transform()->position();
    return p.x < _WorldMinPos->x || p.y < _WorldMinPos->y || p.x > _WorldMaxPos->x || p.y > _WorldMaxPos->y;
}

}  // namespace Utility
