/*
 * Declares the collider-bound double gesture: press and release intervals are tracked apart, and a
 * flag links a double release to an earlier double press.
 */
#pragma once
#include "engine/core/Component.h"
#include "game/touch/TouchInterfaces.h"
#include "game/touch/TouchPick.h"

namespace Touch {

// Two quick presses (and releases) on the object's own collider; publishes picked points.
class DoubleTouch2D : public engine::Component, public IObservableDoubleTouchDown, public IObservableDoubleTouchUp {
public:
    static constexpr float IntervalSec = 0.3f;

    void Start() override;
    void Update() override;
    engine::Observable<engine::Vec3> OnDoubleTouchDown() override { return _StreamDoubleTouchDown.AsObservable(); }
    engine::Observable<engine::Vec3> OnDoubleTouchUp() override { return _StreamDoubleTouchUp.AsObservable(); }

private:
    engine::Subject<engine::Vec3> _StreamDoubleTouchDown;
    engine::Subject<engine::Vec3> _StreamDoubleTouchUp;
    DoubleIntervals downs;
    DoubleIntervals ups;
    // Set by a double press, cleared by the double release that follows; without it that release
    // publishes nothing.
    bool isTouch = false;
};

}  // namespace Touch
