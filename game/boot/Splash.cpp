/*
 * Keeps a splash picture over the screen until the active scene changes, then fades it out and
 * destroys its object. Awake records the starting scene's index and Update compares against it
 * each frame. A single value, alpha_, drives the whole fade: the tween lowers it, and the drawer
 * derives separate opacities for picture and background from it.
 */
#include "game/boot/Splash.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "game/base/ScreenOverlay.h"

namespace Utility {

namespace {

int ActiveBuildIndex() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    return active ? Splash::BuildIndex(active->name()) : -1;
}

}  // namespace

int Splash::BuildIndex(const std::string& sceneName) {
    static const char* const kScenes[] = {"Boot", "Game", "Tutorial", "ScenarioEvent", "ScenarioText"};
    for (int i = 0; i < 5; ++i)
        if (sceneName == kScenes[i]) return i;
    // Scenes outside the list share -1, as does having no active scene, so Update sees no change
    // between two of them.
    return -1;
}

void Splash::Awake() {
    gameObject()->transform()->SetParent(nullptr, true);
    engine::DontDestroyOnLoad(gameObject());
    _BuildIndex = ActiveBuildIndex();
}

void Splash::OnEnable() {
    if (drawer_ >= 0) return;
    // The drawer and the tween hold only a weak reference and check it, as either may run after
    // the splash is destroyed.
    engine::Ref<Splash> self(this);
    drawer_ = engine::Renderer::AddOverlayDrawer(
        [self](engine::DrawList& list) {
            Splash* s = self.get();
            if (!s || s->alpha_ <= 0.f) return;
            DrawScreenRect(list, s->_Background.WithAlpha(s->_Background.a * s->BackgroundAlpha()));
            const float picture = s->PictureAlpha();
            if (!s->_Splash.empty() && picture > 0.f) {
                if (auto sprite = engine::SpriteLibrary::Get(s->_Splash.path()))
                    DrawSpriteAt(list, *sprite, {540.f, 960.f}, engine::Color::White().WithAlpha(picture));
            }
        },
        900);
}

namespace {
constexpr float kPictureShare = 0.4f;  // of the fade, spent on the picture
}  // namespace

// The picture uses the first 40% of the fade: alpha_ 0.8 gives 0.5, and from 0.6 down it is gone.
float Splash::PictureAlpha() const { return std::clamp((alpha_ - (1.f - kPictureShare)) / kPictureShare, 0.f, 1.f); }

// The background stays full until alpha_ falls to 0.6, then fades: 0.3 gives 0.5. The two parts
// thus vanish one after the other.
float Splash::BackgroundAlpha() const { return std::clamp(alpha_ / (1.f - kPictureShare), 0.f, 1.f); }

void Splash::OnDisable() {
    if (drawer_ >= 0) engine::Renderer::RemoveOverlayDrawer(drawer_);
    drawer_ = -1;
}

void Splash::Update() {
    if (fading_) return;
    const int index = ActiveBuildIndex();
    if (index == _BuildIndex) return;
    _BuildIndex = index;
    // Set once and not cleared here, so later scene changes can't start a second tween.
    fading_ = true;
    engine::Ref<Splash> self(this);
    // Runs from the current alpha_ to 0 over _FadeSec in unscaled time, so a paused or slowed game
    // doesn't hold it up.
    engine::Tweens::Alpha(
        this, [self] { return self ? self->alpha_ : 0.f; }, [self](float a) { if (self) self->alpha_ = a; }, 0.f,
        _FadeSec)
        .SetUnscaledTime()
        .OnComplete([self] {
            if (self) engine::Destroy(self->gameObject());
        });
}

}  // namespace Utility
