/*
 * Shows one weapon in a popup and keeps it current while it is open. OnOpen takes the weapon, mode
 * and parent from the popup argument, fills the parts that do not depend on the level, publishes
 * the weapon to the preview stream and leaves the rest to Redraw. Start wires the buttons, the
 * weapon list and the video state. The mode in _ShowType decides which parts are visible and which
 * clicks count.
 */
#include "game/view/WeaponDetails.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "game/save/SaveManager.h"
#include "game/services/Analytics.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"

namespace App::View {

namespace S = Core::UI::Services;

namespace {
// Gives 0 when there is no save or the weapon list is empty.
std::uint64_t HighestOwnedLv() {
    std::uint64_t lv = 0;
    if (auto* save = SaveManager::Instance())
        for (const auto& w : save->Game().WeaponList) lv = std::max(lv, w.Lv);
    return lv;
}
int NoOf(const WeaponParameterPtr& p) { return p && p->Weapon() ? p->Weapon()->No : 0; }
void SetShown(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void WeaponDetails::Start() {
    if (_BtnEquipment)
        Core::UI::OnClickAsObservable(_BtnEquipment.get())
            .ThrottleFirst(0.1)
            .Where([this](const engine::Unit&) { return _ShowType == ShowType::Equipment; })
            .Subscribe([this](const engine::Unit&) { OnDecide(); })
            .AddTo(this);
    if (_BtnEnhancement)
        Core::UI::OnClickAsObservable(_BtnEnhancement.get())
            .ThrottleFirst(0.1)
            .Where([this](const engine::Unit&) {
                return _ShowType == ShowType::Equipment || _ShowType == ShowType::Detail;
            })
            .Subscribe([this](const engine::Unit&) {
                if (!CanRaise()) return;
                // Level and weapon are fixed at the click, so the video raises the weapon shown
                // then, even if another is displayed when it ends.
                const std::uint64_t lv = HighestOwnedLv();
                WeaponParameterPtr shown = _WeaponParameter;
                // The callback may run after this component is gone; the Ref lets it find out
                // before it touches any member.
                engine::Ref<engine::Component> self(this);
                S::ShowVideo([this, self, shown, lv] {
                    if (!self || !shown) return;
                    if (auto* gc = GameController::Instance()) gc->UpdateWeaponLv(*shown, lv);
                    if (auto* save = SaveManager::Instance()) save->Save();
                    RefreshAdButton();
                    App::Analytics::SendEvent("EnhancementVideoMax", "Count", 1);
                });
            })
            .AddTo(this);
    if (auto* gc = GameController::Instance())
        gc->StreamWeaponList()
            .Where([this](const GameController::WeaponList&) {
                // OnClose keeps _WeaponParameter, so the activeSelf test is what stops redraws
                // while the popup is hidden.
                return _UI && _UI->activeSelf() && _WeaponParameter;
            })
            .Subscribe([this](const GameController::WeaponList& list) {
                const int no = NoOf(_WeaponParameter);
                for (const auto& w : list)
                    if (NoOf(w) == no) {
                        // The list may carry a new object for the same weapon, so the pointer is
                        // replaced before redrawing.
                        _WeaponParameter = w;
                        Redraw();
                        break;
                    }
            })
            .AddTo(this);
    S::OnVideoLoaded()
        .Subscribe([this](const bool& loaded) {
            _IsLoaded = loaded;
            RefreshAdButton();
        })
        .AddTo(this);
}

bool WeaponDetails::CanRaise() const {
    // With owned levels 3, 7 and 5 the highest is 7, so a weapon at 5 can be raised and one at 7
    // cannot.
    return _IsLoaded && _WeaponParameter && _WeaponParameter->Lv() != HighestOwnedLv();
}

void WeaponDetails::RefreshAdButton() { Core::UI::SetButtonInteractable(_BtnEnhancement.get(), CanRaise()); }

void WeaponDetails::OnOpen() {
    UIBase::OnOpen();
    Core::UI::UIBase* parent = nullptr;
    if (_PopupParam)
        if (auto* arg = _PopupParam->Argument<WeaponDetailsParam>()) {
            _ShowType = arg->ShowType;
            _WeaponParameter = arg->Parameter;
            parent = arg->Parent;
        }
    auto* ui = UIManager::Instance();
    if (_WeaponParameter && _WeaponParameter->Weapon()) {
        const WeaponParameter& p = *_WeaponParameter;
        Core::UI::SetLabel(_TextName.get(), p.Name1() + "\n" + p.Name2().value_or(""));
        if (ui) {
            if (auto* img = _ImageRarity.get()) {
                auto sprite = ui->GetRaritySprite(p.Weapon()->Rarity).get();
                img->SetSprite(sprite);
                // The rectangle takes the sprite's own size, so rarity images of different sizes
                // are not distorted.
                if (sprite)
                    if (auto* rt = Core::UI::RectOf(img)) rt->SetSizeDelta(sprite->pixelSize());
            }
            if (auto* img = _ImageSpecial.get()) img->SetSprite(ui->GetSpecialSprite(p.Weapon()->Special).get());
            if (auto* img = _ImageShellType.get(); img && p.Shell())
                img->SetSprite(ui->GetShellType(p.Shell()->Type, true).get());
        }
    }
    _StreamWeapon.OnNext(_WeaponParameter);
    if (parent && parent->ScreenObject() && ScreenObject() && parent->ScreenObject() != ScreenObject() &&
        parent->ScreenObject()->transform()->parent() == ScreenObject()->transform()->parent()) {
        const int pi = parent->ScreenObject()->transform()->GetSiblingIndex();
        const int mi = ScreenObject()->transform()->GetSiblingIndex();
        // Puts this popup directly after its parent. Moving up from 2 past a parent at 5 shifts
        // the parent to 4, so 5 is right; coming from 6 with the parent at 3, the target is 4.
        ScreenObject()->transform()->SetSiblingIndex(mi < pi ? pi : pi + 1);
    }
    Redraw();
}

void WeaponDetails::Redraw() {
    if (_WeaponParameter) {
        Core::UI::SetLabel(_TextLv.get(), std::to_string(_WeaponParameter->Lv()));
        Core::UI::SetLabel(_TextAtk.get(), _WeaponParameter->Dps().ToUnit());
        // The sign is flipped for display, so a NextCost of -500 is shown as a positive amount.
        Core::UI::SetLabel(_TextCost.get(), (-_WeaponParameter->NextCost()).ToUnit());
    }
    const bool acquired = _ShowType == ShowType::GachaAcquired;
    SetShown(_CostBg.get(), acquired);
    SetShown(_TextAcquired.get(), acquired);
    SetShown(_ImageLv.get(), !acquired);
    SetShown(_ImageAtk.get(), !acquired);
    SetShown(_BtnEquipment.get(), _ShowType == ShowType::Equipment);
    SetShown(_BtnEnhancement.get(), _ShowType == ShowType::Equipment || _ShowType == ShowType::Detail);
    // Detail has no branch here, so the header text stays as it is.
    if (_ShowType == ShowType::Equipment) SetHeaderText("Text_Equipment");
    else if (_ShowType == ShowType::GachaGet || acquired) SetHeaderText("Text_GachaResult");
    RefreshAdButton();
}

void WeaponDetails::OnClose() {
    UIBase::OnClose();
    SetHeaderText("");
    // Null tells the preview that no weapon is shown any more.
    _StreamWeapon.OnNext(nullptr);
}

}  // namespace App::View
