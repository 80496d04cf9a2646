/*
 * Declares a gesture component that times presses and releases independently and hands each result
 * to subscribers through a subject of its own.
 */
#pragma once
#include "engine/core/Component.h"
#include "game/touch/TouchInterfaces.h"
#include "game/touch/TouchPick.h"

namespace Touch {

// Two presses (or releases) in quick succession anywhere; publishes screen positions.
class DoubleClick : public engine::Component, public IObservableDoubleClickDown, public IObservableDoubleClickUp {
public:
    // Seconds: the gap before the pair must exceed this, the gap inside it must not.
    static constexpr float IntervalSec = 0.3f;

    void Start() override;
    void Update() override;
    engine::Observable<engine::Vec3> OnDoubleClickDown() override { return _StreamDoubleClickDown.AsObservable(); }
    engine::Observable<engine::Vec3> OnDoubleClickUp() override { return _StreamDoubleClickUp.AsObservable(); }

private:
    engine::Subject<engine::Vec3> _StreamDoubleClickDown;
    engine::Subject<engine::Vec3> _StreamDoubleClickUp;
    DoubleIntervals downs;
    DoubleIntervals ups;
};

}  // namespace Touch
