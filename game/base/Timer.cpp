/*
 * Counts down in Update and fires a callback once. Both Set forms end in the same component;
 * ownsObject_ records whether firing removes the whole object or just the timer.
 */
#include "game/base/Timer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Utility {

Timer* Timer::Set(float sec, std::function<void()> cb) {
    auto* go = engine::GameObject::Create("Timer");
    Timer* t = Set(go, sec, std::move(cb));
    t->ownsObject_ = true;
    return t;
}

Timer* Timer::Set(engine::GameObject* target, float sec, std::function<void()> cb) {
    // Without a target no timer exists and the callback is dropped.
    if (!target) return nullptr;
    auto* t = target->AddComponent<Timer>();
    t->remain_ = sec;
    t->cb_ = std::move(cb);
    return t;
}

void Timer::Update() {
    if (IsDestroyPending()) return;
    remain_ -= engine::Time::deltaTime();
    if (remain_ > 0.f) return;
    auto cb = std::move(cb_);
    cb_ = nullptr;
    if (ownsObject_) {
        engine::Destroy(gameObject());
    } else {
        engine::Destroy(this);
    }
    // Called last from a local copy, so nothing here touches the timer after the callback has run.
    if (cb) cb();
}

}  // namespace Utility
