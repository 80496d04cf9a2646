/*
 * Tweens the camera's orthographic size on boss events and publishes each step through
 * _OrthographicSize. Awake and Start seed that property from the camera, and Start also keeps the
 * size as the one to return to. Without a camera the property alone carries the value.
 */
#include "game/background/CameraZoom.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/flow/GameController.h"

namespace App {

namespace {
// Tween ids of the zooms (one range for all cameras; each zoom gets its own).
int g_nextTweenId = 0x5A000000;
}  // namespace

engine::Camera* CameraZoom::Cam() const { return GetComponent<engine::Camera>(); }

void CameraZoom::Awake() {
    // Readers that subscribe before Start see the camera's size, not 0.
    if (auto* cam = Cam()) _OrthographicSize.SetValue(cam->orthographicSize());
}

void CameraZoom::Start() {
    auto* cam = Cam();
    defaultSize_ = cam ? cam->orthographicSize() : _OrthographicSize.Value();
    _OrthographicSize.SetValue(defaultSize_);
    auto* gc = GameController::Instance();
    if (!gc) return;
    gc->StreamEvent()
        .Subscribe([this](const GameEvent& e) {
            if (e == GameEvent::BossAppear) ZoomTo(_ZoomOutSize);
            else if (e == GameEvent::BossDissapear) ZoomTo(defaultSize_);
        })
        .AddTo(this);
}

void CameraZoom::ZoomTo(float size) {
    engine::Tweens::Cancel(_TweenId);
    _TweenId = -1;
    auto* cam = Cam();
    // The new zoom starts from the current size, so one cut short continues without a jump.
    const float from = cam ? cam->orthographicSize() : _OrthographicSize.Value();
    // A fresh id per zoom lets the completion callback tell whether it is still the current one;
    // an older callback leaves a newer id alone.
    const int id = g_nextTweenId++;
    engine::Tweens::Value(this, from, size, _ChangeSec,
                          [this](float v) {
                              if (auto* c = Cam()) c->SetOrthographicSize(v);
                              _OrthographicSize.SetValue(v);
                          })
        .SetEase(engine::Ease::Linear)
        .SetId(id)
        .OnComplete([this, id] {
            if (_TweenId == id) _TweenId = -1;
        });
    _TweenId = id;
}

}  // namespace App
