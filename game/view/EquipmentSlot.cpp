/*
 * Shows one equipped weapon and turns taps on it into level purchases through the game controller.
 * UpdateEquip stores the data for its own slot and Refresh redraws from it, also setting
 * _WeaponNo, which both the tap handling and the equip animation rely on. A purchase does not
 * redraw the labels itself; they change when UpdateEquip or UpdateSlotInfo is next called. The
 * slide, pop and flash each keep their own tween handle, so a new animation can replace an earlier
 * one of its kind.
 */
#include "game/view/EquipmentSlot.h"

#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/ObjectEvent.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "game/touch/ObservableLongPointerInterval.h"
#include "game/base/TutorialState.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/tables/WeaponManager.h"

namespace App::View {

namespace S = Core::UI::Services;

namespace {
// Highest level the 64-bit counter can hold; BulkStep never steps past it.
constexpr std::uint64_t kMaxLv = std::numeric_limits<std::uint64_t>::max();

// The rarity badge keeps its height and takes the sprite's proportions.
void ShowRarity(engine::Image* image, Rarity rarity) {
    auto* ui = UIManager::Instance();
    if (!image || !ui) return;
    auto sprite = ui->GetRaritySprite(rarity).get();
    image->SetSprite(sprite);
    image->SetEnabled(true);
    auto* rt = Core::UI::RectOf(image);
    if (sprite && rt) {
        const engine::Vec2 px = sprite->pixelSize();
        // Width follows height: a badge 40 high with a 120 x 60 sprite becomes 80 wide. The check
        // keeps a sprite without height from dividing by zero.
        if (px.y > 0) rt->SetSizeDelta({rt->sizeDelta().y * px.x / px.y, rt->sizeDelta().y});
    }
}
}  // namespace

std::uint64_t EquipmentSlot::BulkStep(std::uint64_t lv) {
    // One percent in single precision; a product past the 64-bit range is capped before the cast.
    const float f = static_cast<float>(lv) * 0.01f;
    std::uint64_t step = f >= 1.8446744e19f ? kMaxLv : static_cast<std::uint64_t>(f);
    // Low levels truncate to 0 and would buy nothing: level 50 gives 0.5, then 0, then 1, while
    // level 250 gives 2.
    if (step == 0) step = 1;
    // Compared by subtraction because lv + step could wrap around. Near the top only the remaining
    // levels are returned, which is 0 at the top itself.
    if (lv >= kMaxLv - step) return kMaxLv - lv;
    return step;
}

void EquipmentSlot::Start() {
    auto* hold = GetComponent<Touch::ObservableLongPointerInterval>();
    if (hold) {
        hold->OnObservableTap()
            .Subscribe([this](const engine::Unit&) { OnTap(); })
            .AddTo(this);
        // Ends the hold, so the next press starts again with single levels.
        hold->OnObservablePointerUp()
            .Subscribe([this](const engine::Unit&) { longTapStartTime.reset(); })
            .AddTo(this);
        // The short-tap count is static and shared by all slot cards, so a long press on one card
        // restarts the count for the others too.
        hold->OnObservableLong()
            .Subscribe([](const engine::Unit&) { _ShortTapCount = 0; })
            .AddTo(this);
        hold->OnObservableShort()
            .Subscribe([this](const engine::Unit&) {
                _ShortTapCount += 1;
                // Five short taps without a long press between them trigger the balloon; during
                // the tutorial every short tap does. The count then starts over.
                if (_ShortTapCount >= BaloonShowCount || Tutorial::TutorialState::IsTutorial) {
                    _ShortTapCount = 0;
                    if (_Balloon) Utility::SendEvent(_Balloon.get());
                }
            })
            .AddTo(this);
    }
    if (auto* gc = GameController::Instance())
        gc->StreamTotalCoin().Subscribe([this](const CustomInteger& v) { totalCoin = v; }).AddTo(this);
}

// Handles both a single tap and each repeat of a hold. Without a weapon, or without the
// controller, it does nothing.
void EquipmentSlot::OnTap() {
    auto* gc = GameController::Instance();
    if (!gc || !_EquipData || !_EquipData->WeaponParameter) return;
    const WeaponParameter& weapon = *_EquipData->WeaponParameter;
    if (Tutorial::TutorialState::IsTutorial) {
        // The tutorial raises only the starter weapon, up to level 10, and always answers.
        if (_WeaponNo != 98 || weapon.Lv() >= 10) return;
        gc->EnhancementWeapon(weapon, 1, weapon.NextCost());
        SetAnimEmphasis();
        S::PlaySeDecide();
        PlayLevelUp();
        return;
    }
    if (_WeaponNo <= 0) return;
    std::uint64_t add = 1;
    CustomInteger cost = weapon.NextCost();
    const double now = engine::Time::time();
    // The clock starts at the first tap event of a press, not at the touch itself, and is cleared
    // on release.
    if (!longTapStartTime) longTapStartTime = now;
    // With the first event at 10.0 s, a repeat at 10.9 s buys one level, and one at 11.1 s asks
    // for 2 levels if the weapon is at level 250.
    if (now - *longTapStartTime > 1.0) {
        add = BulkStep(weapon.Lv());
        // The price must cover the same number of levels that is handed to EnhancementWeapon
        // below, so both are replaced together.
        cost = WeaponManager::GetCostSum(weapon.Lv(), add, totalCoin);
    }
    // Flash and sounds follow only a purchase the controller accepted.
    if (gc->EnhancementWeapon(weapon, add, cost)) {
        SetAnimEmphasis();
        S::PlaySeDecide();
        PlayLevelUp();
    }
}

void EquipmentSlot::PlayLevelUp() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySe(SoundManager::Se::LevelUp);
}

void EquipmentSlot::OnDisable() {
    // The equip pop may be cut off while enlarged, so the scale is put back by hand; otherwise the
    // card could reappear too large.
    transform()->SetLocalScale({1.f, 1.f, 1.f});
    move_.Cancel(false);
    scale_.Cancel(false);
    flash_.Cancel(true);
}

void EquipmentSlot::UpdateEquip(const EquipData& equip) {
    if (equip.Slot != _Slot) return;
    // Data is kept only with a weapon in it; an equip message without one empties the slot.
    if (equip.WeaponParameter) _EquipData = equip;
    else _EquipData.reset();
    Refresh();
}

void EquipmentSlot::UpdateSlotInfo() { Refresh(); }

void EquipmentSlot::UpdateEnhancement(const CustomInteger& total) {
    if (!_EquipData || !_EquipData->WeaponParameter) return;
    // Fades the price when `total` cannot pay for the next level. Having exactly the price counts
    // as enough.
    Core::UI::SetTextAlpha(_TextCost.get(), total >= _EquipData->WeaponParameter->NextCost() ? 1.f : 0.25f);
}

void EquipmentSlot::Refresh() {
    auto* group = GetComponent<engine::CanvasGroup>();
    // An empty slot is dimmed whole: its level-up pad is a picture, not a button that greys itself.
    const bool empty = !_EquipData || !_EquipData->WeaponParameter;
    Core::UI::SetGroupInteractable(group, !empty);
    if (group) group->SetAlpha(empty ? kEmptyAlpha : 1.f);
    if (empty) {
        // Number 0 makes OnTap refuse purchases. The labels are not cleared, so they keep their
        // last text under the dimmed card.
        _WeaponNo = 0;
        return;
    }
    const WeaponParameter& p = *_EquipData->WeaponParameter;
    Core::UI::SetLabel(_TextAtk.get(), p.Dps().ToUnit());
    Core::UI::SetLabel(_TextName.get(), p.Name1() + " " + p.Name2().value_or(""));
    Core::UI::SetLabel(_TextCost.get(), p.NextCost().ToUnit(false, true));
    Core::UI::SetLabel(_TextLv.get(), std::to_string(p.Lv()));
    _WeaponNo = p.Weapon() ? p.Weapon()->No : 0;
    if (p.Weapon()) ShowRarity(_ImageRarity.get(), p.Weapon()->Rarity);
}

void EquipmentSlot::SetAnimOpen() {
    auto* rt = Core::UI::RectOf(this);
    if (!rt) return;
    move_.Cancel(false);
    // Starts one screen width to the right, or 1080 if the width is not known, and slides to x =
    // 0.
    const float width = S::DefaultWidth() > 0 ? float(S::DefaultWidth()) : 1080.f;
    rt->SetAnchoredPosition({width, rt->anchoredPosition().y});
    // Cards enter one after another: slot 2 waits 0.2 s plus one sixtieth of a second.
    const float delay = float(_Slot) * 0.1f;
    // The tween's callbacks may run after the card is gone, so they go through a reference they
    // can test.
    engine::Ref<engine::RectTransform> ref(rt);
    move_ = engine::Tweens::MoveAnchored(
                rt, [ref] { return ref ? ref->anchoredPosition() : engine::Vec2{}; },
                [ref](engine::Vec2 v) { if (ref) ref->SetAnchoredPosition(v); }, {0.f, rt->anchoredPosition().y}, 0.5f)
                .SetDelay(delay + 1.f / 60.f)
                .SetEase(engine::Ease::OutBack)
                .SetOvershoot(0.6f);
}

void EquipmentSlot::SetAnimEquip(const EquipData& equip) {
    if (!gameObject()->activeInHierarchy() || equip.Slot != _Slot) return;
    const int no = equip.WeaponNo() > 0 ? equip.WeaponNo() : 0;
    // Compares with the number Refresh last stored, so this must be called before UpdateEquip for
    // the same change; afterwards the numbers match and nothing plays.
    if (no == _WeaponNo) return;
    scale_.Cancel(false);
    transform()->SetLocalScale({1.5f, 1.5f, 1.f});
    // Shrinks from one and a half times the size back to normal, then flashes.
    scale_ = engine::Tweens::Scale(transform(), {1.f, 1.f, 1.f}, 0.3f)
                 .SetEase(engine::Ease::InSine)
                 .OnComplete([this] { SetAnimEmphasis(); });
}

void EquipmentSlot::SetAnimEmphasis() {
    engine::GameObject* fx = _BgEffect.get();
    if (!fx) return;
    fx->SetActive(true);
    // Rapid purchases restart the flash; without the cancel, two tweens would drive the same
    // alpha.
    flash_.Cancel(false);
    auto* image = fx->GetComponent<engine::Image>();
    if (!image) return;
    image->SetAlpha(1.f);
    engine::Ref<engine::Image> ref(image);
    engine::Ref<engine::GameObject> obj(fx);
    // Full brightness holds for 0.3 s, then fades over 0.5 s, after which the effect object is
    // switched off.
    flash_ = engine::Tweens::Alpha(image, [ref] { return ref ? ref->alpha() : 0.f; },
                                   [ref](float a) { if (ref) ref->SetAlpha(a); }, 0.f, 0.5f)
                 .SetDelay(0.3f)
                 .OnComplete([obj] { if (obj) obj->SetActive(false); });
}

}  // namespace App::View
