#pragma once
#include "engine/rx/Rx.h"

namespace App {

// A component that publishes one float value (remaining play time, camera size ...).
class IObservablePropFloat {
public:
    virtual ~IObservablePropFloat() = default;
    virtual engine::Observable<float> OnStreamPropFloat() = 0;
};

}  // namespace App
