#pragma once
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "game/touch/TouchInterfaces.h"

namespace Touch {

// A drag anywhere on the screen, by the first touch; a resting finger publishes nothing.
class Drag2DNoCollider : public engine::Component,
                         public IObservableDragStart,
                         public IObservableDrag,
                         public IObservableDragEnd {
public:
    void Update() override;
    void OnDisable() override { on = false; }
    engine::Observable<engine::Vec3> OnDragStart() override { return _StreamDragStart.AsObservable(); }
    engine::Observable<engine::Vec3> OnDrag() override { return _StreamDrag.AsObservable(); }
    engine::Observable<engine::Vec3> OnDragEnd() override { return _StreamDragEnd.AsObservable(); }

    // True when a touch exists and the first one is in `phase` (Began, Moved or Ended only).
    static bool IsTouchEvent(engine::TouchPhase phase);
    // The first touch's screen position, depth 0.
    static engine::Vec3 GetTouchPosition();

private:
    engine::Subject<engine::Vec3> _StreamDragStart;
    engine::Subject<engine::Vec3> _StreamDrag;
    engine::Subject<engine::Vec3> _StreamDragEnd;
    bool on = false;
};

}  // namespace Touch
