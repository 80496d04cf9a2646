#include "game/flow/OuterScreenSetter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/base/IObservablePropFloat.h"

namespace App {

void OuterScreenSetter::Start() {
    auto* source = GetComponent<IObservablePropFloat>();
    if (!source) return;
    source->OnStreamPropFloat()
        .Subscribe([this](const float&) {
            // The camera on this object when there is one, else the main camera.
            SetupScreenPos(GetComponent<engine::Camera>());
        })
        .AddTo(this);
}

}  // namespace App
