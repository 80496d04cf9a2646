#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/base/ObjectEvent.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace App::View {

// A text balloon shown for a while whenever it receives an event.
class Balloon : public engine::Component, public Utility::IReceiveEvent {
public:
    static constexpr float _AlphaSec = 0.3f;

    void Awake() override;
    void OnDisable() override;
    // Fades in, waits _ShowSec, fades out (a bare event sent to its object).
    void OnReceiveEvent() override;

    float _ShowSec = 2.f;
    engine::Ref<engine::CanvasGroup> _CanvasGroup;
    int _UniqueId = -1;

private:
    void Cancel();
    engine::TweenHandle tween_;
};

}  // namespace App::View
