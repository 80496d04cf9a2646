#pragma once
#include "engine/core/Component.h"
#include "game/touch/TouchInterfaces.h"

namespace Touch {

// A drag that must start on the object's own collider; then follows the pointer anywhere.
class Drag2D : public engine::Component, public IObservableDragStart, public IObservableDrag, public IObservableDragEnd {
public:
    void Update() override;
    void OnDisable() override { on = false; }
    engine::Observable<engine::Vec3> OnDragStart() override { return _StreamDragStart.AsObservable(); }
    engine::Observable<engine::Vec3> OnDrag() override { return _StreamDrag.AsObservable(); }
    engine::Observable<engine::Vec3> OnDragEnd() override { return _StreamDragEnd.AsObservable(); }

private:
    engine::Subject<engine::Vec3> _StreamDragStart;
    engine::Subject<engine::Vec3> _StreamDrag;
    engine::Subject<engine::Vec3> _StreamDragEnd;
    bool on = false;
};

}  // namespace Touch
