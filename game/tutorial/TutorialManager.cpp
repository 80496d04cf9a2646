/*
 * Runs the guided first games as one coroutine, Flow, which alternates texts, highlighted buttons
 * and waits on game and UI streams. Start collects the screens, adds a raycaster and launches
 * Flow; the raycaster reports the cut-out or blocker under a tap. SetCircle and SetBox place a
 * cut-out through Cutout and its effect through SetEffect, and LateUpdate redraws the holes from
 * the masks' positions. step_ records the progress, and OnDestroy reads it to decide what must be
 * undone.
 */
#include "game/tutorial/TutorialManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterText.h"
#include "game/base/ScreenUtility.h"
#include "game/base/Tag.h"
#include "game/flow/CountDown.h"
#include "game/flow/GameController.h"
#include "game/save/SaveManager.h"
#include "game/services/Analytics.h"
#include "game/sound/SoundManager.h"
#include "game/text/TextData.h"
#include "game/tutorial/TutorialRaycaster.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiExtension.h"
#include "game/view/Enhancement.h"
#include "game/view/Equipment.h"
#include "game/view/Gacha.h"
#include "game/view/Result.h"
#include "game/view/Review.h"
#include "game/view/WeaponDetails.h"
#include "game/view/WeaponSelectItem.h"

namespace App::Tutorial {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Typing speed of PlayText: a line of 25 characters takes 2.5 s.
constexpr float kCharsPerSec = 10.f;
constexpr float kPixelsPerUnit = 100.f;  // the tutorial's world
constexpr float kHoleMargin = 0.16f;     // a hole is this much wider than what it shows

GameController* Controller() { return GameController::Instance(); }

engine::Observable<GameStatus> Status() {
    auto* gc = Controller();
    return gc ? engine::Observable<GameStatus>(gc->StreamStatus()) : engine::Observable<GameStatus>();
}
engine::Observable<GameEvent> Events() {
    auto* gc = Controller();
    return gc ? engine::Observable<GameEvent>(gc->StreamEvent()) : engine::Observable<GameEvent>();
}
engine::Observable<UIEvent> UIEvents() {
    auto* ui = UIManager::Instance();
    return ui ? ui->StreamEvent() : engine::Observable<UIEvent>();
}

// Other values pass by; the wait ends on the first one equal to s.
engine::FirstValueWait<GameStatus> WaitStatus(GameStatus s) {
    return engine::FirstValue(Status(), [s](const GameStatus& v) { return v == s; });
}
engine::FirstValueWait<GameEvent> WaitEvent(GameEvent e) {
    return engine::FirstValue(Events(), [e](const GameEvent& v) { return v == e; });
}
engine::FirstValueWait<UIEvent> WaitUIEvent(UIEvent e) {
    return engine::FirstValue(UIEvents(), [e](const UIEvent& v) { return v == e; });
}

void SendEvent(GameEvent e) {
    if (auto* gc = Controller()) gc->SendEvent(e);
}

// The screen rectangle of a UI object (reference pixels), or none.
std::optional<engine::Rect> ScreenRect(const GameObject* go) {
    // The cast fails for an object with a plain transform, which then has no screen rectangle.
    auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
    if (!rt) return std::nullopt;
    return rt->screenRect();
}

void SetTimeScale(float s) { engine::Time::SetTimeScale(s); }

}  // namespace

// ---- the main routine ----------------------------------------------------------------------

engine::Routine TutorialManager::Flow() {
    using E = EffectType;
    using T = Tag::Tutorial;
    auto* save = SaveManager::Instance();

    SetStep(0);
    if (save) {
        // Read before saving is switched off; afterwards the answer would no longer tell OnDestroy
        // what to restore.
        savedBefore_ = !save->IsIgnoreSave();
        save->SetIsIgnoreSave(true);
    }
    // The first equipped weapon is the one whose level step 8 watches; the number stays 0 when
    // nothing is equipped.
    int firstWeaponNo = 0;
    if (save && !save->Game().EquipWeaponNo.empty()) firstWeaponNo = save->Game().EquipWeaponNo[0];
    for (auto* gauge : GameObject::FindGameObjectsWithTag(T::Hud::WeaponGauge)) {
        gauge->SetActive(false);
        // Remembered so that step 15 shows exactly the gauges hidden here.
        hiddenGauges_.emplace_back(gauge);
    }
    IsTutorial = true;
    // Start left the masks and the blocker hidden, so the first round runs unguided until it is
    // over.
    co_await WaitStatus(GameStatus::GameOver);

    SetStep(1);
    if (auto* gc = Controller()) gc->CalcTutorialBonus();
    co_await WaitUIEvent(UIEvent::Result);

    SetStep(2);
    SetBlack(true, false);
    co_await engine::WaitForSeconds(3);

    SetStep(3);
    co_await PlayText(1);

    SetStep(4);
    // 1.7 sets the radius of the tap area; the visible hole takes its size from the button's image
    // instead.
    HighlightCircle(T::Result::Custom, 1.7f, E::CustomButton);
    co_await WaitUIEnable<View::Enhancement>(true);

    SetStep(5);
    SetBlack(true, false);
    SetCircle(false);
    co_await engine::WaitForSeconds(1);

    SetStep(6);
    co_await PlayText(2);

    SetStep(7);
    co_await engine::WaitForSeconds(0.3);

    SetStep(8);
    HighlightBox(T::Enhancement::_Enhancement, {9, 2}, E::LongButton);
    // The wait ends once the stored level passes 9. Missing save data ends it at once, so the
    // tutorial does not hang on it.
    co_await engine::WaitUntil([save, firstWeaponNo] {
        auto* stored = save ? save->GetWeaponData(firstWeaponNo) : nullptr;
        return !stored || stored->Lv > 9;
    });

    SetStep(9);
    SetBlack(true, false);
    SetBox(false);
    SetBoxView(false);
    co_await engine::WaitForSeconds(0.3);

    SetStep(10);
    HighlightBox(T::Enhancement::Back, {4, 2}, E::CommonButton);
    co_await WaitUIEnable<View::Enhancement>(false);

    SetStep(11);
    SetBox(false);
    co_await engine::WaitForSeconds(0.3);

    SetStep(12);
    // The effect scale enlarges the ring: its 4 units become 5.4 at 1.35, before the vertical
    // factor.
    HighlightCircle(T::Result::Retry, 2.28f, E::CustomButton, Vec3{1.35f, 1.35f, 0});
    co_await WaitStatus(GameStatus::Init);

    SetStep(13);
    SetCircle(false);
    SetBlack(false, false);
    SetBox(false);
    co_await WaitUIEnable<View::Result>(false);

    SetStep(14);
    SetBlack(true, false);
    co_await PlayText(3);

    SetStep(15);
    SendEvent(GameEvent::WaitTap);
    SetBlack(false, false);
    for (auto& gauge : hiddenGauges_)
        if (auto* go = gauge.get()) go->SetActive(true);
    hiddenGauges_.clear();
    if (auto* countDown = GameObject::FindWithTag(Tag::CountDown)) {
        if (auto* timer = countDown->GetComponent<CountDown>()) {
            // Once the countdown falls below 5 the gauge is filled for the player, so the wait
            // below ends even if play has not filled it. The subscription is held in watch_ and
            // dropped in step 16.
            timer->OnStreamPropFloat()
                .Where([](const float& rest) { return rest < 5.f; })
                .Subscribe([](const float&) {
                    if (auto* gc = Controller()) gc->SetWeaponGauge(1.f);
                })
                .AddTo(watch_);
        }
    }
    // A missing controller also ends the wait, since there is then no gauge to read.
    co_await engine::WaitUntil([] {
        auto* gc = Controller();
        return !gc || gc->StreamWeaponGauge().Value() >= 1.f;
    });

    SetStep(16);
    // Scaled time stands still until step 18, which is why the texts and effects run on unscaled
    // time. OnDestroy restores the scale if the scene goes away during these two steps.
    SetTimeScale(0);
    watch_.Clear();
    if (auto* sound = SoundManager::Instance()) sound->PauseBgm();
    SetBlack(true, false);
    co_await PlayText(4);

    SetStep(17);
    {
        GameObject* special = nullptr;
        // The first gauge with a button below it is the target. The image of the full gauge, when
        // found, lends its size to the hole and its sprite to the glow.
        for (auto* gauge : GameObject::FindGameObjectsWithTag(T::Hud::WeaponGauge))
            if (auto* button = gauge->GetComponentInChildren<engine::Button>()) {
                special = button->gameObject();
                break;
            }
        GameObject* full = GameObject::FindWithTag(T::Hud::WeaponGaugeFull);
        engine::Image* shape = full ? full->GetComponent<engine::Image>() : nullptr;
        if (special) {
            SetBlack(true, true);
            SetCircle(true, special, 1.28f, shape, E::Emphasis);
        }
    }
    // The game stays frozen until the attack event arrives, so nothing can end the round while the
    // player looks for the button.
    co_await WaitEvent(GameEvent::SpecialAttack);

    SetStep(18);
    SetTimeScale(1);
    SetBlack(false, false);
    SetCircle(false);
    if (auto* sound = SoundManager::Instance()) sound->ResumeBgm();
    co_await WaitUIEvent(UIEvent::Result);

    SetStep(19);
    SetBlack(true, false);
    co_await engine::WaitForSeconds(3);

    SetStep(20);
    co_await PlayText(5);

    SetStep(21);
    HighlightCircle(T::Result::Gacha, 1.7f, E::CustomButton);
    co_await WaitUIEnable<View::Gacha>(true);

    SetStep(22);
    SetBlack(true, false);
    SetCircle(false);
    {
        // E::None cuts the hole without a frame, glow or hand. The result is null when the tag is
        // not found, and WaitFirstClick then returns at once.
        GameObject* draw = HighlightCircle(T::Gacha::GachaBtn, 4.32f, E::None);
        co_await WaitFirstClick(draw);
    }

    SetStep(23);
    SetBlack(true, false);
    SetCircle(false);
    co_await WaitUIEnable<View::WeaponDetails>(true);

    SetStep(24);
    co_await engine::WaitForSeconds(2);

    SetStep(25);
    co_await PlayText(6);

    SetStep(26);
    co_await engine::WaitForSeconds(0.3);

    SetStep(27);
    HighlightBox(T::WeaponDetail::Back, {4, 2}, E::CommonButton);
    co_await WaitUIEnable<View::WeaponDetails>(false);

    SetStep(28);
    SetBox(false);
    co_await engine::WaitForSeconds(0.3);

    SetStep(29);
    HighlightBox(T::Gacha::Back, {4, 2}, E::CommonButton);
    co_await WaitUIEnable<View::Gacha>(false);

    SetStep(30);
    SetBox(false);
    co_await engine::WaitForSeconds(0.3);

    SetStep(31);
    HighlightCircle(T::Result::Custom, 1.7f, E::CustomButton);
    co_await WaitUIEnable<View::Enhancement>(true);

    SetStep(32);
    SetBlack(true, false);
    SetCircle(false);
    co_await engine::WaitForSeconds(0.6);

    SetStep(33);
    HighlightCircle(T::Enhancement::Equipment, 0.9f, E::CustomButton, Vec3{0.44f, 0.44f, 0});
    co_await WaitUIEnable<View::Equipment>(true);

    SetStep(34);
    SetBlack(true, false);
    SetCircle(false);
    {
        GameObject* slot = HighlightBox(T::Equipment::Slot2, {3.2f, 3.8f}, E::LightB);
        co_await WaitFirstClick(slot);
    }

    SetStep(35);
    SetBlack(true, false);
    co_await engine::WaitForSeconds(0.3);

    SetStep(36);
    {
        GameObject* item = nullptr;
        if (GameObject* list = GameObject::FindWithTag(T::Equipment::WeaponList)) {
            // The list itself is the target unless a visible card marked for the tutorial is
            // found; the first such card wins.
            item = list;
            for (engine::Transform* child : list->transform()->children()) {
                auto* card = child->gameObject()->GetComponent<View::WeaponSelectItem>();
                if (card && child->gameObject()->activeInHierarchy() && card->IsTutorial()) {
                    item = child->gameObject();
                    break;
                }
            }
            SetBlack(true, true);
            SetBox(true, item, Vec2{10, 6}, E::LightA);
            // Must follow SetBox, because Cutout resets the mask's scale; for the same reason the
            // factor does not build up over calls. The drawn hole is unaffected, as SyncHoles uses
            // the target's size and not the scale.
            if (auto* mask = _BoxMask.get()) mask->transform()->SetLocalScale(mask->transform()->localScale() * 0.34f);
        }
        co_await WaitFirstClick(item);
    }

    SetStep(37);
    SetBlack(true, false);
    co_await WaitUIEnable<View::WeaponDetails>(true);

    SetStep(38);
    co_await engine::WaitForSeconds(0.3);

    SetStep(39);
    HighlightBox(T::WeaponDetail::Equipment, {4, 2}, E::CommonButton);
    co_await WaitUIEnable<View::WeaponDetails>(false);

    SetStep(40);
    SetBox(false);
    SetBlack(true, false);
    co_await engine::WaitForSeconds(0.3);

    SetStep(41);
    HighlightBox(T::Equipment::Back, {4, 2}, E::CommonButton);
    co_await WaitUIEnable<View::Equipment>(false);

    SetStep(42);
    SetBox(false);
    co_await engine::WaitForSeconds(0.3);

    SetStep(43);
    HighlightBox(T::Enhancement::Back, {4, 2}, E::CommonButton);
    co_await WaitUIEnable<View::Enhancement>(false);

    SetStep(44);
    SetBox(false);
    co_await engine::WaitForSeconds(0.3);

    SetStep(45);
    HighlightCircle(T::Result::Retry, 2.28f, E::CustomButton, Vec3{1.35f, 1.35f, 0});
    co_await WaitStatus(GameStatus::Init);

    SetStep(46);
    SetCircle(false);
    SetBlack(false, false);
    SetBox(false);
    co_await WaitUIEnable<View::Result>(false);

    SetStep(47);
    SetBlack(true, false);
    co_await PlayText(7);

    SetStep(48);
    SendEvent(GameEvent::WaitTap);
    SetBlack(false, false);
    co_await WaitUIEvent(UIEvent::Result);

    SetStep(49);
    SetBlack(true, false);
    co_await engine::WaitForSeconds(1);

    SetStep(50);
    co_await PlayText(8);

    SetStep(51);
    SetCircle(false);
    SetBox(false);
    SetBlack(false, false);
    IsTutorial = false;
    // step_ is already 51 here, so from now on OnDestroy leaves the save setting alone. Saving is
    // switched on before Save is called, or the call would fall under the ignore flag.
    if (save) {
        save->SetIsIgnoreSave(false);
        save->Save();
    }
    if (auto* review = engine::FindObjectOfType<View::Review>()) review->ShowReview();
    // Flow sleeps here with IsTutorial off until the player retries, which brings up one last
    // text.
    co_await WaitStatus(GameStatus::Retry);

    SetStep(52);
    // Raised again just for the last text; step 54 lowers it.
    IsTutorial = true;
    co_await WaitUIEnable<View::Result>(false);

    SetStep(53);
    SetBlack(true, false);
    co_await PlayText(9);

    SetStep(54);
    SendEvent(GameEvent::WaitTap);
    SetCircle(false);
    SetBox(false);
    SetBoxView(false);
    SetBlack(false, false);
    IsTutorial = false;
    // The final number: from 55 on OnDestroy no longer touches IsTutorial.
    SetStep(55);
    SendEvent(GameEvent::TutorialFinished);
    Analytics::EndTutorial();
}

// ---- set-up --------------------------------------------------------------------------------

void TutorialManager::Start() {
    // Collected once. IsUIShown searches this list alone, so a screen created later would not be
    // noticed.
    if (GameObject* canvas = GameObject::FindWithTag(Tag::CanvasUI))
        for (auto* ui : canvas->GetComponentsInChildren<Core::UI::UIBase>(true)) _ListUI.push_back(ui);
    if (auto* black = _Black.get()) {
        if (auto* dim = black->GetComponent<engine::SpriteMask>(); dim && _Camera) {
            // The dimmed area is the camera's view: half extents of 5.4 and 9.6 give a rectangle
            // of 10.8 by 19.2 around the camera's centre.
            const Vec3 c = _Camera->transform()->position();
            const Vec2 h = _Camera->halfExtents();
            dim->SetArea({c.x - h.x, c.y - h.y, 2 * h.x, 2 * h.y});
        }
    }
    // The callback holds a Ref instead of a bare pointer, so it can tell when the manager is gone.
    // The returned id is needed to remove it in OnDestroy.
    raycaster_ = engine::EventSystem::current().AddRaycaster(
        [self = engine::Ref<TutorialManager>(this)](Vec2 p, std::vector<engine::RaycastResult>& out) {
            TutorialManager* me = self.get();
            if (!me || me->IsDestroyed()) return;
            // The mask colliders are tested in world units, so the screen point is converted
            // first.
            const Vec2 w = me->ToWorld(p);
            // The cut-outs lie over the blocker; the first that holds the point takes the tap.
            for (GameObject* mask : {me->_CircleMask.get(), me->_BoxMask.get(), me->_Black.get()}) {
                if (!mask || !mask->activeInHierarchy()) continue;
                auto* collider = mask->GetComponent<engine::Collider2D>();
                if (collider && collider->OverlapPoint(w)) {
                    // One result at most: returning here keeps the blocker from also claiming a
                    // tap inside a cut-out.
                    out.push_back({mask, nullptr, p, 0});
                    return;
                }
            }
        },
        true);
    SetBlack(false, false);
    SetCircle(false);
    SetBox(false);
    SetBoxView(false);
    if (auto* canvas = _Canvas.get()) canvas->SetActive(false);
    StartRoutine(Flow());
    // Set after the routine starts, yet in time: Flow has a three-second wait before its first
    // highlight, the first place that reads the factor.
    if (Util::ScreenUtility::IsVerticallyLong()) _ScaleVertical = Util::ScreenUtility::ScalingAspect();
    Analytics::StartTutorial();
}

void TutorialManager::OnDestroy() {
    // An id of 0 means that no raycaster is registered.
    if (raycaster_) engine::EventSystem::current().RemoveRaycaster(raycaster_);
    raycaster_ = 0;
    watch_.Clear();
    // A tutorial cut short (the scene unloaded) leaves nothing frozen behind.
    if (step_ >= 16 && step_ <= 17) SetTimeScale(1);
    if (step_ < 55) IsTutorial = false;
    // Cut short before its save (the scene unloaded): saving is left as the tutorial found it;
    // the stored play count is still 0, so the next start begins the tutorial again.
    if (step_ < 51 && savedBefore_)
        if (auto* save = SaveManager::Instance()) save->SetIsIgnoreSave(false);
}

// OnDestroy compares this number with 16, 17, 51 and 55, so inserting or renumbering steps in Flow
// means adjusting those limits too.
void TutorialManager::SetStep(int step) { step_ = step; }

Vec2 TutorialManager::ToWorld(Vec2 screen) const {
    if (auto* cam = _Camera.get()) {
        const Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        return {w.x, w.y};
    }
    // Without a camera a 1080 by 1920 screen centred on the world origin is assumed: pixel (640,
    // 1060) maps to (1, 1).
    return {(screen.x - 540.f) / kPixelsPerUnit, (screen.y - 960.f) / kPixelsPerUnit};
}

Vec2 TutorialManager::ToScreen(Vec2 world) const {
    if (auto* cam = _Camera.get()) {
        const Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // The inverse of the formula in ToWorld: (1, 1) gives (640, 1060).
    return {world.x * kPixelsPerUnit + 540.f, world.y * kPixelsPerUnit + 960.f};
}

bool TutorialManager::IsUIShown(const std::function<bool(Core::UI::UIBase*)>& isType) const {
    // A screen that has been destroyed yields null from its reference and counts as not shown.
    for (const auto& ref : _ListUI)
        if (auto* ui = ref.get(); ui && isType(ui) && ui->IsShow()) return true;
    return false;
}

// ---- the cut-outs --------------------------------------------------------------------------

void TutorialManager::SetBlack(bool active, bool black) {
    GameObject* go = _Black.get();
    if (!go) return;
    // The two flags are separate: active lets the blocker catch taps, black merely draws it.
    // Active without black holds taps back while the screen looks normal, as during texts and
    // pauses.
    go->SetActive(active);
    if (auto* dim = go->GetComponent<engine::Renderable>()) dim->SetEnabled(black);
}

// Moves a mask onto a button and records the hole that SyncHoles draws and the target size that
// SetEffect uses. btn must not be null; both callers check it.
void TutorialManager::Cutout(GameObject* mask, GameObject* btn, engine::Image* shape) {
    const std::optional<engine::Rect> rect = ScreenRect(btn);
    // A target without a RectTransform is placed at the middle of the 1080 by 1920 screen.
    Vec2 centre = rect ? rect->center() : Vec2{540.f, 960.f};
    const Vec2 at = ToWorld(centre);
    mask->transform()->SetPosition({at.x, at.y, 0});
    mask->transform()->SetLocalScale({_ScaleVertical, _ScaleVertical, 1});
    if (auto* relay = mask->GetComponent<TutorialRaycaster>()) relay->TargetButton = btn;
    // shape changes the measured size only; the position still comes from btn.
    engine::Image* look = shape ? shape : btn->GetComponent<engine::Image>();
    const std::optional<engine::Rect> lookRect = look ? ScreenRect(look->gameObject()) : rect;
    const Vec2 size = lookRect ? Vec2{lookRect->width, lookRect->height} * (1.f / kPixelsPerUnit) : Vec2{1, 1};
    // Nearly square targets get a round hole: 2.0 by 1.7 differs by 0.3, within the allowed 0.4,
    // while 2.0 by 1.5 does not pass.
    Hole hole{std::fabs(size.x - size.y) <= 0.2f * std::max(size.x, size.y), size};
    if (mask == _CircleMask.get()) {
        circleHole_ = hole;
        circleTarget_ = size;
    } else {
        // The box mask cuts a rectangle even around a square target.
        hole.round = false;
        boxHole_ = hole;
        boxTarget_ = size;
    }
}

void TutorialManager::SetCircle(bool active, GameObject* btn, std::optional<float> radius, engine::Image* shape,
                                EffectType effectType, std::optional<Vec3> effectScale) {
    GameObject* mask = _CircleMask.get();
    if (!mask) return;
    mask->SetActive(active);
    // Without a radius the collider keeps its last one, so hiding the circle needs no size.
    if (radius)
        if (auto* collider = mask->GetComponent<engine::CircleCollider2D>()) collider->SetRadius(*radius);
    engine::SpritePtr sprite;
    if (btn) {
        Cutout(mask, btn, shape);
        engine::Image* look = shape ? shape : btn->GetComponent<engine::Image>();
        if (look) sprite = look->sprite();
    }
    // Read after Cutout has moved the mask, so that the effect lands on the button.
    const Vec3 p = mask->transform()->position();
    // Circle and box share the effect objects, so hiding the circle also hides an effect put up by
    // SetBox. Flow therefore hides the old cut-out before it highlights the next, not after.
    SetEffect(active ? effectType : EffectType::None, {p.x, p.y, 0}, effectScale, sprite, circleTarget_);
}

void TutorialManager::SetBox(bool active, GameObject* btn, std::optional<Vec2> size, EffectType effectType,
                             std::optional<Vec3> effectScale) {
    GameObject* mask = _BoxMask.get();
    if (!mask) return;
    mask->SetActive(active);
    if (size)
        if (auto* collider = mask->GetComponent<engine::BoxCollider2D>()) collider->SetSize(*size);
    engine::SpritePtr sprite;
    if (btn) {
        Cutout(mask, btn, nullptr);
        if (auto* look = btn->GetComponent<engine::Image>()) sprite = look->sprite();
    }
    const Vec3 p = mask->transform()->position();
    // Without btn, boxTarget_ still holds the last target's size; that does no harm when hiding,
    // since None returns before the size is used.
    SetEffect(active ? effectType : EffectType::None, {p.x, p.y, 0}, effectScale, sprite, boxTarget_);
}

void TutorialManager::SetBoxView(bool active, std::optional<Vec2> position, std::optional<Vec2> scale) {
    GameObject* view = _BoxView.get();
    if (!view) return;
    view->SetActive(active);
    // The view keeps its own z, so its depth does not change with the move.
    if (position) view->transform()->SetPosition({position->x, position->y, view->transform()->position().z});
    if (scale) view->transform()->SetLocalScale({scale->x, scale->y, 1});
}

void TutorialManager::SetEffect(EffectType effectType, Vec3 position, std::optional<Vec3> scale,
                                engine::SpritePtr sprite, Vec2 target) {
    // Both effects are stopped first: the loops from StartEffectMotion have no end of their own
    // and would otherwise pile up on the next highlight.
    for (GameObject* effect : {_BtnEffect.get(), _BtnEffect2.get()})
        if (effect) {
            engine::Tweens::Cancel(effect);
            effect->SetActive(false);
        }
    if (effectType == EffectType::None) return;
    Vec3 s = scale.value_or(Vec3{1, 1, 1});
    s = {s.x * _ScaleVertical, s.y * _ScaleVertical, 1};
    if (effectType == EffectType::Emphasis) {
        // Emphasis traces the target with the target's own sprite, stretched to its size. It uses
        // the second effect object and takes nothing from _SpriteEffect.
        GameObject* effect = _BtnEffect2.get();
        if (!effect) return;
        effect->SetActive(true);
        effect->transform()->SetPosition(position);
        effect->transform()->SetLocalScale(s);
        if (auto* look = effect->GetComponentInChildren<engine::SpriteRenderer>()) {
            if (sprite) look->SetSprite(sprite);
            look->SetDrawMode(engine::SpriteRenderer::DrawMode::Sliced);
            look->SetSize(target);
        }
        StartEffectMotion();
        return;
    }
    GameObject* effect = _BtnEffect.get();
    if (!effect) return;
    effect->SetActive(true);
    effect->transform()->SetPosition(position);
    effect->transform()->SetLocalScale(s);
    // The enum value doubles as the index into _SpriteEffect, so the order of both must agree. An
    // index past the list leaves the sprite and size as they were.
    const int index = static_cast<int>(effectType);
    auto* look = effect->GetComponent<engine::SpriteRenderer>();
    if (look && index >= 0 && index < static_cast<int>(_SpriteEffect.size())) {
        look->SetSprite(_SpriteEffect[static_cast<std::size_t>(index)].get());
        look->SetDrawMode(engine::SpriteRenderer::DrawMode::Sliced);
        // The ring keeps its authored size (the effect scale fits it to the button); frames and
        // lights take the size of what they point at.
        Vec2 size = effectType == EffectType::CustomButton ? Vec2{4.f, 4.f} : target + Vec2{0.44f, 0.44f};
        // A target of 3 by 2 gets 3.9 by 2.9 as a light and 3.44 by 2.44 as a frame.
        if (effectType == EffectType::LightA || effectType == EffectType::LightB) size = target + Vec2{0.9f, 0.9f};
        look->SetSize(size);
    }
    // The hand points at the lower right of round buttons and frames, at the buy end of long ones.
    if (engine::Transform* hand = effect->transform()->Find("Hand")) {
        Vec2 tip{0.95f, -0.95f};
        // Offsets are in world units from the target's centre: a 4 by 2 target gives (1.5, -0.65),
        // just inside its lower right corner.
        if (effectType != EffectType::CustomButton) tip = {target.x * 0.5f - 0.5f, -target.y * 0.5f + 0.35f};
        // A 9 by 2 target gives (3.1, -0.2). This overrides the frame offset set above, so the
        // order of the two lines matters.
        if (effectType == EffectType::LongButton) tip = {target.x * 0.5f - 1.4f, -0.2f};
        // Near the foot of the screen the hand rests on the button instead of hanging below it;
        // near the right edge it points from the left side.
        const Vec2 at = ToScreen({position.x, position.y});
        if (at.y < 420.f && effectType != EffectType::CustomButton) tip.y = target.y * 0.5f - 0.25f;
        // With the centre at pixel 900 and an offset of 1.5 the tip would be at 1050, past 950, so
        // the offset becomes -1.5.
        if (at.x + tip.x * kPixelsPerUnit > 950.f) tip.x = -std::fabs(tip.x);
        // The parent's scale multiplies the child's position and size, so both are divided by it:
        // 0.95 at scale 1.35 is stored as about 0.70 and shows as 0.95 again. The floor of 0.01
        // avoids a division by zero.
        hand->SetLocalPosition({tip.x / std::max(s.x, 0.01f), tip.y / std::max(s.y, 0.01f), 0});
        hand->SetLocalScale({1.f / std::max(s.x, 0.01f), 1.f / std::max(s.y, 0.01f), 1});
    }
    // Comes last because the hand's motion starts from the position and scale just set.
    StartEffectMotion();
}

void TutorialManager::StartEffectMotion() {
    // A slow glow pulse and a tapping hand, in real time: the play may stand frozen meanwhile.
    for (GameObject* effect : {_BtnEffect.get(), _BtnEffect2.get()}) {
        // SetEffect hides both objects and shows at most one, so the inactive one is passed over
        // here.
        if (!effect || !effect->activeSelf()) continue;
        for (auto* look : effect->GetComponentsInChildren<engine::SpriteRenderer>()) {
            // The hand taps instead of pulsing, so its opacity is left alone.
            if (look->gameObject()->name() == "Hand") continue;
            // Tied to the effect object, so that Cancel in SetEffect stops it. Alpha runs from 1
            // to 0.45 in 0.6 s and back without end.
            engine::Tweens::Value(effect, 1.f, 0.45f, 0.6f,
                                  [ref = engine::Ref<engine::SpriteRenderer>(look)](float a) {
                                      if (auto* r = ref.get()) {
                                          engine::Color c = r->color();
                                          c.a = a;
                                          r->SetColor(c);
                                      }
                                  })
                .SetLoops(-1, engine::LoopType::PingPong)
                .SetEase(engine::Ease::InOutSine)
                .SetUnscaledTime();
        }
        if (engine::Transform* hand = effect->transform()->Find("Hand")) {
            const Vec3 from = hand->localPosition();
            const Vec3 s = hand->localScale();
            // SetEffect gave the hand the inverse of its parent's scale, so multiplying by it
            // keeps the visible travel at 0.12 units whatever the effect scale.
            const Vec3 to{from.x + 0.12f * s.x, from.y - 0.12f * s.y, from.z};
            engine::Tweens::Value(effect, from, to, 0.45f,
                                  [ref = engine::Ref<engine::Transform>(hand)](Vec3 p) {
                                      if (auto* t = ref.get()) t->SetLocalPosition(p);
                                  })
                .SetLoops(-1, engine::LoopType::PingPong)
                .SetEase(engine::Ease::InOutSine)
                .SetUnscaledTime();
        }
    }
}

// Done late in the frame, so the holes follow masks that were moved or hidden during Update.
void TutorialManager::LateUpdate() { SyncHoles(); }

void TutorialManager::SyncHoles() {
    GameObject* black = _Black.get();
    auto* dim = black ? black->GetComponent<engine::SpriteMask>() : nullptr;
    if (!dim) return;
    // The holes are rebuilt from nothing each time, so a mask that was hidden loses its hole
    // without further bookkeeping.
    dim->ClearHoles();
    const Vec3 origin = black->transform()->position();
    auto add = [&](GameObject* mask, const Hole& hole) {
        if (!mask || !mask->activeInHierarchy()) return;
        const Vec3 p = mask->transform()->position();
        // Hole centres are given relative to the blocker, not to the world origin.
        const Vec2 c{p.x - origin.x, p.y - origin.y};
        // A round target 2 units wide gets a radius of 1.16, and a 4 by 2 box becomes 4.32 by
        // 2.32.
        if (hole.round) dim->AddCircleHole(c, hole.size.x * 0.5f + kHoleMargin);
        else dim->AddBoxHole(c, hole.size + Vec2{2 * kHoleMargin, 2 * kHoleMargin});
    };
    add(_CircleMask.get(), circleHole_);
    add(_BoxMask.get(), boxHole_);
}

GameObject* TutorialManager::HighlightCircle(const char* tag, float radius, EffectType effect,
                                             std::optional<Vec3> effectScale) {
    GameObject* target = GameObject::FindWithTag(tag);
    // Leaves before anything is changed: the blocker keeps its state when the tag is not found.
    if (!target) return nullptr;
    SetBlack(true, true);
    SetCircle(true, target, radius, nullptr, effect, effectScale);
    return target;
}

GameObject* TutorialManager::HighlightBox(const char* tag, Vec2 size, EffectType effect) {
    GameObject* target = GameObject::FindWithTag(tag);
    if (!target) return nullptr;
    // Unlike the plain blocker during texts, a highlight also darkens the screen, so that the hole
    // stands out.
    SetBlack(true, true);
    SetBox(true, target, size, effect);
    return target;
}

engine::Routine TutorialManager::WaitFirstClick(GameObject* target) {
    auto* button = target ? target->GetComponent<engine::Button>() : nullptr;
    if (!button) co_return;  // nothing to press: the step goes on
    co_await engine::FirstValue(Core::UI::OnClickAsObservable(button));
}

// ---- texts ---------------------------------------------------------------------------------

engine::Routine TutorialManager::PlayText(int textNo) {
    std::vector<std::string> lines = TextData::GetTutorial(textNo);
    const std::string coin = std::to_string(_DataGame ? _DataGame->TutorialCoin : 0);
    // The search goes on behind the inserted number, so a line may hold several {0} marks and the
    // inserted text is not scanned again.
    for (auto& line : lines)
        for (std::size_t at = line.find("{0}"); at != std::string::npos; at = line.find("{0}", at + coin.size()))
            line.replace(at, 3, coin);
    GameObject* panel = _Canvas.get();
    // Returns before the panel is shown, so a text number without lines simply lets Flow go on.
    if (lines.empty() || !panel) co_return;
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    // textNo counts from 1 and the heights from 0; a number outside the list leaves the panel
    // where it is.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(panel->transform());
        rt && textNo >= 1 && static_cast<std::size_t>(textNo) <= _TextPanelY.size())
        rt->SetAnchoredPosition({rt->anchoredPosition().x, _TextPanelY[static_cast<std::size_t>(textNo - 1)]});
    auto* anim = panel->GetComponentInChildren<engine::TypewriterText>(true);
    auto* text = anim ? anim->GetComponent<engine::Text>() : panel->GetComponentInChildren<engine::Text>(true);
    panel->SetActive(true);
    // The fade at the end of the previous text left alpha at 0, so it has to be restored.
    if (group) group->SetAlpha(1.f);

    std::size_t index = 0;
    // Shared with the animation's listener, which may outlive this routine.
    auto complete = std::make_shared<bool>(false);
    // Capturing by reference works because show lives in this routine and is called from nowhere
    // else. The callback given to Play copies the shared flag instead.
    auto show = [&](std::size_t i) {
        *complete = false;
        if (text) text->SetText(lines[i]);
        // With no animation the line counts as complete at once, so the next tap moves on.
        if (!anim) {
            *complete = true;
            return;
        }
        anim->SetUnscaledTime(true);  // the play may stand frozen
        // Characters, not bytes: the texts are UTF-8.
        const auto chars = static_cast<float>(std::count_if(lines[i].begin(), lines[i].end(),
                                                            [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        anim->Play(chars / kCharsPerSec, [complete] { *complete = true; });
    };
    show(0);
    bool heldAtStart = engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButton(0);
    for (;;) {
        // The frame wait comes first, so a release in the frame that opened the text is not taken
        // as a tap.
        co_await engine::NextFrame();
        if (!engine::Input::GetMouseButtonUp(0)) continue;
        if (heldAtStart) {
            heldAtStart = false;  // the finger that was down when the text came up
            continue;
        }
        // A tap during typing finishes the line and the next tap moves on, so a text of two lines
        // takes between two and four taps.
        if (!*complete && anim) {
            anim->Complete();
            *complete = true;
        } else if (index + 1 < lines.size()) {
            show(++index);
        } else {
            break;
        }
    }
    if (group) {
        engine::Tweens::Alpha(
            group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.f, 0.5f)
            .SetUnscaledTime();
        // Real time, to match the unscaled fade: a scaled wait would not end while step 16 holds
        // the time scale at 0.
        co_await engine::WaitForSecondsRealtime(0.5);
        // Only the panel's own tweens: the screens' fades must run on.
        engine::Tweens::Cancel(group, true);
    }
    if (anim) anim->Play(0.f, nullptr);
    panel->SetActive(false);
}

}  // namespace App::Tutorial
