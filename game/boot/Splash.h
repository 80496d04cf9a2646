#pragma once
#include <string>

#include "engine/assets/Refs.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Utility {

// The start-up picture: stays over everything until the active scene changes, then fades out
// over _FadeSec seconds and removes itself.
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
