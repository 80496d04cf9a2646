#pragma once
#include "engine/rx/Rx.h"

namespace App {

// A component publishing one float property as it changes (camera zoom, remaining time).
class IObservablePropFloat {
public:
    virtual ~IObservablePropFloat() = default;
    virtual engine::Observable<float> OnStreamPropFloat() = 0;
};

}  // namespace App
