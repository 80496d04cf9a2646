/*
 * Declares a flick detector that keeps its press state between frames and has four direction
 * streams that carry no data, just the fact of the swipe.
 */
#pragma once
#include "engine/core/Component.h"
#include "game/touch/TouchInterfaces.h"

namespace Touch {

// A quick flick in screen pixels: released within ThresholdSenconds, at least ThresholdDistance long.
class Swipe : public engine::Component,
              public IObservableSwipeUp,
              public IObservableSwipeDown,
              public IObservableSwipeRight,
              public IObservableSwipeLeft {
public:
    void Update() override;
    engine::Observable<engine::Unit> OnSwipeUp() override { return _StreamSwipeUp.AsObservable(); }
    engine::Observable<engine::Unit> OnSwipeDown() override { return _StreamSwipeDown.AsObservable(); }
    engine::Observable<engine::Unit> OnSwipeRight() override { return _StreamSwipeRight.AsObservable(); }
    engine::Observable<engine::Unit> OnSwipeLeft() override { return _StreamSwipeLeft.AsObservable(); }

    // Seconds of unscaled time; a release exactly at the limit still counts.
    float ThresholdSenconds = 1.0f;
    // Straight-line length; an exact match counts.
    float ThresholdDistance = 100.0f;

private:
    engine::Subject<engine::Unit> _StreamSwipeLeft;
    engine::Subject<engine::Unit> _StreamSwipeRight;
    engine::Subject<engine::Unit> _StreamSwipeDown;
    engine::Subject<engine::Unit> _StreamSwipeUp;
    // True from a press to the next release; pressTime and start are meaningful only while it is
    // set.
    bool pressed = false;
    double pressTime = 0.0;
    engine::Vec2 start{};
};

}  // namespace Touch
