/*
 * Makes the gesture components known to the engine registry by name and exposes the numeric
 * settings of two of them.
 */
#include "game/touch/TouchRegistration.h"

#include "engine/assets/Registry.h"
#include "game/touch/DoubleClick.h"
#include "game/touch/DoubleTouch2D.h"
#include "game/touch/Drag2D.h"
#include "game/touch/Drag2DNoCollider.h"
#include "game/touch/ObservableLongPointerInterval.h"
#include "game/touch/Swipe.h"
#include "game/touch/Touch2D.h"

namespace App {

void RegisterTouchComponents() {
    using engine::Registry;
    // Once per process: loaded templates keep pointers to the registered descriptions.
    static bool done = false;
    if (done) return;
    done = true;

    // Registered without fields: this component has no settings to expose.
    Registry::Register<Touch::Touch2D>("Touch2D");
    Registry::Register<Touch::Drag2D>("Drag2D");
    Registry::Register<Touch::Drag2DNoCollider>("Drag2DNoCollider");
    // Each field ties a name to a member pointer. Renaming the member in C++ leaves the string as
    // it is, while changing the string changes the name under which the value is registered.
    Registry::Register<Touch::Swipe>("Swipe")
        .Field("ThresholdSenconds", &Touch::Swipe::ThresholdSenconds)
        .Field("ThresholdDistance", &Touch::Swipe::ThresholdDistance);
    Registry::Register<Touch::DoubleClick>("DoubleClick");
    Registry::Register<Touch::DoubleTouch2D>("DoubleTouch2D");
    Registry::Register<Touch::ObservableLongPointerInterval>("ObservableLongPointerInterval")
        .Field("_IntervalSecond", &Touch::ObservableLongPointerInterval::_IntervalSecond)
        .Field("_IntervalNextSecond", &Touch::ObservableLongPointerInterval::_IntervalNextSecond);
}

}  // namespace App
