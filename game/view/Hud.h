#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/action/ActionBase.h"
#include "game/boot/ObjectEvent.h"

namespace engine {
class Animator;
class CanvasGroup;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace App::View {

// Number labels: each non-empty value with its unit word.
class Score : public engine::Component {
public:
    void Start() override;
    engine::Ref<engine::Text> _Text;
};

class Coin : public engine::Component {
public:
    void Start() override;
    engine::Ref<engine::Text> _Text;
};

class TotalCoin : public engine::Component {
public:
    void Start() override;
    engine::Ref<engine::Text> _Text;
};

// The start prompt: shown at WaitTap, turns the first tap into GameStatus::Play.
class StartText : public Utility::ActionBase {
public:
    void Start() override;
    void LateUpdate() override;

    std::string _VariableName;
    engine::Ref<engine::Text> _TextLeft;
    engine::Ref<engine::Text> _TextRight;
    engine::Ref<engine::Animator> _Animator;
    engine::Ref<engine::CanvasGroup> _CanvasGroup;

    bool IsWaiting() const { return waiting_; }

private:
    void OnWaitTap();
    bool waiting_ = false;
    bool ending_ = false;
};

// The boss vitality gauge: slides in when the stage boss appears.
class BossGauge : public engine::Component {
public:
    void Start() override;

    engine::Ref<engine::CanvasGroup> _CanvasGroup;
    engine::Ref<engine::Slider> _Slider;
    float _SlideSec = 0.5f;

    bool IsSliding() const { return sliding_; }

private:
    bool sliding_ = false;
    engine::TweenHandle slide_;
};

// The HUD canvas: shown at Init, faded out at GameOver.
class CanvasHud : public engine::Component {
public:
    void Start() override;
    engine::Ref<engine::CanvasGroup> _CanvasGroup;

private:
    engine::TweenHandle fade_;
};

// Red flash when the player is hit.
class DamageScreen : public engine::Component {
public:
    void Start() override;
    engine::Ref<engine::Animator> _Animator;
};

// Shakes its element when the player is hit.
class DamageShake : public engine::Component {
public:
    void Start() override;

    engine::Vec2 _Amout{};
    float _Sec = 0.3f;
    int _Loop = 1;

private:
    engine::Vec2 position_{};
};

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
