#pragma once
#include "engine/core/Component.h"
#include "engine/rx/Rx.h"
#include "game/base/IObservablePropFloat.h"

namespace engine {
class Camera;
}

namespace App {

// Zooms the play camera out while a boss is on stage and back when it leaves, publishing the
// orthographic size on every change so that the screen-edge tests can follow.
class CameraZoom : public engine::Component, public IObservablePropFloat {
public:
    float _ZoomOutSize = 9.6f;
    float _ChangeSec = 0.5f;
    engine::ReactiveProperty<float> _OrthographicSize;
    int _TweenId = -1;

    void Awake() override;
    void Start() override;
    void Update() override {}

    engine::Observable<float> OnStreamPropFloat() override { return _OrthographicSize.AsObservable(); }
    float DefaultSize() const { return defaultSize_; }
    // Tweens the camera size linearly from where it is to `size` over `_ChangeSec`.
    void ZoomTo(float size);

private:
    engine::Camera* Cam() const;
    float defaultSize_ = 6.4f;
};

}  // namespace App
