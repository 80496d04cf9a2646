#pragma once
#include <string>

#include "engine/assets/Refs.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Utility {

// The start-up picture: stays over everything until the active scene changes, then fades out
// over _FadeSec seconds and removes itself. The picture goes first, over the still opaque
// background (the first 40 % of the fade), so nothing of the new scene ever reads through it.
class Splash : public engine::Component {
public:
    float _FadeSec = 0.5f;
    engine::SpriteRef _Splash;                            // the splash graphic, centred
    engine::Color _Background = engine::Color::FromHex("#0B1030");
    int _BuildIndex = -1;

    // The build index of a scene by name: "Boot" 0, "Game" 1, "Tutorial" 2, "ScenarioEvent" 3,
    // "ScenarioText" 4, else -1.
    static int BuildIndex(const std::string& sceneName);

    float Alpha() const { return alpha_; }
    // The picture's alpha: 0 once the first 40 % of the fade has passed.
    float PictureAlpha() const;
    // The background's alpha: 1 until the picture is gone, then down to 0.
    float BackgroundAlpha() const;
    bool IsFading() const { return fading_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float alpha_ = 1.f;
    bool fading_ = false;
    int drawer_ = -1;
};

}  // namespace Utility
