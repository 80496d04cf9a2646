#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace App::View {

// Places its element above the bottom edge (banner and navigation bar room).
class AnchorFooter : public engine::Component {
public:
    void Awake() override;
    float OffsetY = 250.f;
};

// On a tall screen, keeps its element out of the status bar and home indicator; then removes itself.
class SafeAreaSetter : public engine::Component {
public:
    void Awake() override;
    bool _IsScaling = false;
    // Applies the adjustment at once (also used by SafeAreaSetterEx).
    void Apply();
};

// On a tall screen, adds a SafeAreaSetter to every "ButtonClose" below it that is not inside a
// common popup; then removes itself.
class SafeAreaSetterEx : public engine::Component {
public:
    void Awake() override;
};

// On a tall screen, makes the canvas scaler match the width; then removes itself.
class CanvasAspectSetter : public engine::Component {
public:
    void Awake() override;
};

// Pops a button in (scale 0.01 -> 1, out-back) whenever it is shown.
class ResultButton : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    float _Delay = 0.f;
    float _Sec = 0.3f;

private:
    engine::TweenHandle tween_;
};

// Slides its element in from the right whenever it is shown.
class SideContent : public engine::Component {
public:
    static constexpr float MoveDistance = 500.f;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    float _Sec = 0.5f;
    float _Delay = 0.1f;
    std::optional<engine::Vec2> _DefaultPos;

private:
    void Animate();
    engine::TweenHandle tween_;
};

}  // namespace App::View
