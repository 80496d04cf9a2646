#pragma once
#include <functional>

#include "game/base/Singleton.h"

namespace Core {

// Full-screen colour overlay for scene transitions. The fade runs in unscaled time.
class FadeManager : public Singleton<FadeManager> {
public:
    enum class FadeState { None = 0, FadeIn = 1, FadeOut = 2, Max = 3 };

    bool IsTransition = false;

    // Cover the screen with black (white) over `sec` seconds; `cb` once it is covered.
    void BlackOut(float sec, std::function<void()> cb);
    void WhiteOut(float sec, std::function<void()> cb);
    // Uncover it from black (white) over `sec` seconds; `cb` once it is clear.
    void BlackIn(float sec, std::function<void()> cb);
    void WhiteIn(float sec, std::function<void()> cb);

    float FadeAlpha() const { return _FadeAlpha; }
    bool IsFading() const { return _IsFading; }
    FadeState State() const { return _FadeState; }
    // 0 black, 1 white.
    int OverlayColor() const { return color_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Request(FadeState state, int color, float sec, std::function<void()> cb);

    float _FadeAlpha = 0.f;
    bool _IsFading = false;
    FadeState _FadeState = FadeState::None;
    float _FadeSecMax = 0.f;
    float _FadeSec = 0.f;
    std::function<void()> _CallbackFinished;
    int color_ = 0;
    int drawer_ = -1;
};

}  // namespace Core
