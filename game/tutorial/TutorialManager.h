#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Refs.h"
#include "engine/render/Sprite.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/rx/Disposable.h"
#include "engine/task/Routine.h"
#include "game/base/Singleton.h"
#include "game/base/TutorialState.h"
#include "game/data/DataGame.h"
#include "game/ui/UIBase.h"

namespace engine {
class Camera;
class GameObject;
class Image;
}  // namespace engine

namespace App::Tutorial {

// Drives a new player's first plays from the "Tutorial" scene: it waits for the first game over,
// then leads through the result, enhancement, gacha, details and equipment screens and a second
// play with the special attack. Each step dims the screen, cuts a hole around the one object that
// may be pressed (taps inside reach it through a `TutorialRaycaster`), points at it with an effect
// and shows numbered texts. Nothing is saved until the end, where the save is written once.
//
// The tutorial's own objects live in a world of their own, seen by `_Camera` (100 reference pixels
// to a unit) and drawn over every screen by the `TutorialView` of the tutorial canvas.
class TutorialManager : public Core::Singleton<TutorialManager>, public TutorialState {
public:
    enum class EffectType { None = -1, CustomButton = 0, CommonButton = 1, LongButton = 2, LightA = 3, LightB = 4, Emphasis = 5 };

    std::shared_ptr<const DataGame> _DataGame;
    engine::Ref<engine::GameObject> _Black;
    engine::Ref<engine::GameObject> _CircleMask;
    engine::Ref<engine::GameObject> _BoxMask;
    engine::Ref<engine::GameObject> _BoxView;
    engine::Ref<engine::GameObject> _Canvas;
    // The panel's anchored y for text 1, 2, ... (reference px), so that it leaves what a text
    // talks about in sight; a text without an entry keeps the panel where it is.
    std::vector<float> _TextPanelY;
    engine::Ref<engine::GameObject> _BtnEffect;
    engine::Ref<engine::GameObject> _BtnEffect2;
    std::vector<engine::SpriteRef> _SpriteEffect;  // by effect type 0..4
    std::vector<engine::Ref<Core::UI::UIBase>> _ListUI;
    float _ScaleVertical = 1.f;
    engine::Ref<engine::Camera> _Camera;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void SetBlack(bool active, bool black);
    // Round cut-out over `btn` (its centre); `shape` gives the hole its look (else the button's own image).
    void SetCircle(bool active, engine::GameObject* btn = nullptr, std::optional<float> radius = std::nullopt,
                   engine::Image* shape = nullptr, EffectType effectType = EffectType::None,
                   std::optional<engine::Vec3> effectScale = std::nullopt);
    void SetBox(bool active, engine::GameObject* btn = nullptr, std::optional<engine::Vec2> size = std::nullopt,
                EffectType effectType = EffectType::None, std::optional<engine::Vec3> effectScale = std::nullopt);
    void SetBoxView(bool active, std::optional<engine::Vec2> position = std::nullopt,
                    std::optional<engine::Vec2> scale = std::nullopt);
    // `target` is the size of what is pointed at (units), so frames fit it.
    void SetEffect(EffectType effectType, engine::Vec3 position, std::optional<engine::Vec3> scale,
                   engine::SpritePtr sprite, engine::Vec2 target = {});

    // Ends in the first frame in which a screen of type T is shown (`enabled`) or hidden.
    template <class T>
    engine::Routine WaitUIEnable(bool enabled) {
        co_await engine::WaitUntil([this, enabled] { return IsUIShown([](Core::UI::UIBase* ui) {
                                                         return dynamic_cast<T*>(ui) != nullptr;
                                                     }) == enabled; });
    }
    // Shows the lines of tutorial text `textNo`, one per tap, with the typewriter.
    engine::Routine PlayText(int textNo);

    // The step the main routine is at (0..54; 55 once it is over).
    int Step() const { return step_; }
    // Screen point (reference pixels) to the tutorial's world, and back.
    engine::Vec2 ToWorld(engine::Vec2 screen) const;
    engine::Vec2 ToScreen(engine::Vec2 world) const;

private:
    engine::Routine Flow();
    // Finds the object tagged `tag`, dims the screen and cuts a round (or box) hole over it.
    engine::GameObject* HighlightCircle(const char* tag, float radius, EffectType effect,
                                        std::optional<engine::Vec3> effectScale = std::nullopt);
    engine::GameObject* HighlightBox(const char* tag, engine::Vec2 size, EffectType effect);
    engine::Routine WaitFirstClick(engine::GameObject* target);
    bool IsUIShown(const std::function<bool(Core::UI::UIBase*)>& isType) const;
    void Cutout(engine::GameObject* mask, engine::GameObject* btn, engine::Image* shape);
    void SyncHoles();
    void StartEffectMotion();
    void SetStep(int step);

    struct Hole {
        bool round = true;
        engine::Vec2 size;  // units; for a round hole, the diameter in x
    };
    Hole circleHole_, boxHole_;
    engine::Vec2 circleTarget_, boxTarget_;
    int step_ = 0;
    bool savedBefore_ = false;  // saving was on when the tutorial began
    int raycaster_ = 0;
    engine::CompositeDisposable watch_;
    std::vector<engine::Ref<engine::GameObject>> hiddenGauges_;
};

}  // namespace App::Tutorial
