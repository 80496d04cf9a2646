/*
 * Declares one abstract source per gesture signal, so that a component implements just the signals
 * it produces and a consumer depends on a single one. Touch, drag and double gestures deliver a
 * Vec3 point, swipes a bare Unit.
 */
#pragma once
#include "engine/core/Math.h"
#include "engine/rx/Rx.h"

namespace Touch {

// One-method interfaces through which consumers find a gesture component and subscribe.
class IObservableTouchDown {
public:
    virtual ~IObservableTouchDown() = default;
    virtual engine::Observable<engine::Vec3> OnTouchDown() = 0;
};
class IObservableTouchUp {
public:
    virtual ~IObservableTouchUp() = default;
    virtual engine::Observable<engine::Vec3> OnTouchUp() = 0;
};
// Both drag components implement the three drag interfaces, so a subscriber need not know whether
// the drag must start on a collider.
class IObservableDragStart {
public:
    virtual ~IObservableDragStart() = default;
    virtual engine::Observable<engine::Vec3> OnDragStart() = 0;
};
class IObservableDrag {
public:
    virtual ~IObservableDrag() = default;
    virtual engine::Observable<engine::Vec3> OnDrag() = 0;
};
class IObservableDragEnd {
public:
    virtual ~IObservableDragEnd() = default;
    virtual engine::Observable<engine::Vec3> OnDragEnd() = 0;
};
// The direction is told by which stream fires, so no value is needed.
class IObservableSwipeUp {
public:
    virtual ~IObservableSwipeUp() = default;
    virtual engine::Observable<engine::Unit> OnSwipeUp() = 0;
};
class IObservableSwipeDown {
public:
    virtual ~IObservableSwipeDown() = default;
    virtual engine::Observable<engine::Unit> OnSwipeDown() = 0;
};
class IObservableSwipeRight {
public:
    virtual ~IObservableSwipeRight() = default;
    virtual engine::Observable<engine::Unit> OnSwipeRight() = 0;
};
class IObservableSwipeLeft {
public:
    virtual ~IObservableSwipeLeft() = default;
    virtual engine::Observable<engine::Unit> OnSwipeLeft() = 0;
};
class IObservableDoubleClickDown {
public:
    virtual ~IObservableDoubleClickDown() = default;
    // DoubleClick delivers screen pixels with depth 0 here, whereas DoubleTouch2D delivers world
    // points; the shared Vec3 type does not show the difference.
    virtual engine::Observable<engine::Vec3> OnDoubleClickDown() = 0;
};
class IObservableDoubleClickUp {
public:
    virtual ~IObservableDoubleClickUp() = default;
    virtual engine::Observable<engine::Vec3> OnDoubleClickUp() = 0;
};
class IObservableDoubleTouchDown {
public:
    virtual ~IObservableDoubleTouchDown() = default;
    virtual engine::Observable<engine::Vec3> OnDoubleTouchDown() = 0;
};
class IObservableDoubleTouchUp {
public:
    virtual ~IObservableDoubleTouchUp() = default;
    virtual engine::Observable<engine::Vec3> OnDoubleTouchUp() = 0;
};

}  // namespace Touch
