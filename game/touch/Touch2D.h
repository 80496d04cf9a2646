#pragma once
#include "engine/core/Component.h"
#include "game/touch/TouchInterfaces.h"

namespace Touch {

// Touch down and up on the object's own collider (picked points).
class Touch2D : public engine::Component, public IObservableTouchDown, public IObservableTouchUp {
public:
    void Update() override;
    engine::Observable<engine::Vec3> OnTouchDown() override { return _StreamTouchDown.AsObservable(); }
    engine::Observable<engine::Vec3> OnTouchUp() override { return _StreamTouchUp.AsObservable(); }

private:
    engine::Subject<engine::Vec3> _StreamTouchDown;
    engine::Subject<engine::Vec3> _StreamTouchUp;
    bool isTouch = false;
};

}  // namespace Touch
