/*
 * Draws a weapon card and keeps it in step with two streams. SetParameter only stores the weapon
 * and raises a flag, and the next Update does the drawing through Refresh. The equip stream of the
 * parent screen drives the slot badge, while the controller's weapon list swaps in newer
 * parameters for the same weapon number. A click goes up to the parent screen with the card's slot
 * and its current parameter.
 */
#include "game/view/WeaponSelectItem.h"

#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/view/IWeaponSelect.h"

namespace App::View {

namespace {

// The shell number of a weapon: the digits of its shell template's name from the sixth character
// on ("Shell12" -> 12); a name without them falls back to the weapon's own shell number.
int ShellNumber(const WeaponParameter& p) {
    if (!p.Weapon()) return 0;
    const std::string& path = p.Weapon()->ShellTemplate;
    // Keeps what follows the last slash: "A/Shell12" gives "Shell12", and a path without a slash
    // is used whole.
    const std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    if (name.size() > 5) {
        const std::string digits = name.substr(5);
        bool numeric = !digits.empty();
        for (char c : digits) numeric = numeric && std::isdigit(static_cast<unsigned char>(c));
        // At most eight digits are converted, so the value fits an int and stoi can't throw.
        // "Shell12" gives 12, while "Shell1b" drops through to ShellNo.
        if (numeric && digits.size() < 9) return std::stoi(digits);
    }
    return p.Weapon()->ShellNo;
}

}  // namespace

// Looks the screen up through the parents on each call, so the result is null until the card sits
// under one.
IWeaponSelect* WeaponSelectItem::Select() const { return GetComponentInParent<IWeaponSelect>(); }

int WeaponSelectItem::WeaponNo() const { return _Parameter && _Parameter->Weapon() ? _Parameter->Weapon()->No : 0; }

bool WeaponSelectItem::IsTutorial() const { return WeaponNo() == 100; }

void WeaponSelectItem::Awake() { SetSlotIcon(); }

void WeaponSelectItem::SetSlotIcon() {
    // Both Awake and Start come here. The flag is raised only once a parent is found, so a card
    // without one in Awake binds in Start, and a bound card never subscribes twice.
    IWeaponSelect* select = slotIconBound_ ? nullptr : Select();
    if (!select) return;
    slotIconBound_ = true;
    select->StreamEquip()
        .Subscribe([this](const IWeaponSelect::SlotWeapons& slots) {
            // Hidden before the search, so a weapon that has left the slots loses its badge, and a
            // card without a weapon shows none.
            if (auto* bg = _EnhancementBg.get()) bg->SetActive(false);
            if (auto* header = _EnhancementHeader.get()) header->gameObject()->SetActive(false);
            const int no = WeaponNo();
            if (no <= 0) return;
            for (std::size_t i = 0; i < slots.size(); ++i) {
                if (slots[i] != no) continue;
                if (auto* bg = _EnhancementBg.get()) bg->SetActive(true);
                if (auto* header = _EnhancementHeader.get()) {
                    header->gameObject()->SetActive(true);
                    // The slot index picks the header sprite: a weapon found in slots[2] takes
                    // sprite 2. If the list is shorter, the header keeps the sprite it had.
                    if (i < _EnhancementHeaderSprite.size()) header->SetSprite(_EnhancementHeaderSprite[i].get());
                }
                break;
            }
        })
        .AddTo(this);
}

void WeaponSelectItem::Start() {
    SetSlotIcon();  // when the card was made before it had a parent
    // ThrottleFirst lets the first click through and drops those that follow within its interval,
    // so a double tap selects once.
    if (auto* button = GetComponent<engine::Button>())
        Core::UI::OnClickAsObservable(button)
            .ThrottleFirst(0.1)
            .Subscribe([this](const engine::Unit&) {
                if (auto* select = Select()) select->OnSelect(_Slot, _Parameter);
            })
            .AddTo(this);
    if (auto* gc = GameController::Instance())
        gc->StreamWeaponList()
            .Subscribe([this](const GameController::WeaponList& list) {
                const int no = WeaponNo();
                if (no <= 0) return;
                for (const auto& w : list) {
                    if (!w || !w->Weapon() || w->Weapon()->No != no) continue;
                    // The list entry with the same number replaces the held parameter, so later
                    // clicks and redraws use it. Only the attack label is updated here; the rest
                    // waits for the next Refresh.
                    _Parameter = w;
                    Core::UI::SetLabel(_TextAtk.get(), w->Dps().ToAtk(true));
                    break;
                }
            })
            .AddTo(this);
    Refresh();
}

// Drawing is left to Update, so several calls before it cost one redraw. Call Refresh when the
// card must be right at once.
void WeaponSelectItem::SetParameter(WeaponParameterPtr param) {
    _Parameter = std::move(param);
    _IsReqRefresh = true;
}

void WeaponSelectItem::Update() {
    if (_IsReqRefresh) Refresh();
}

void WeaponSelectItem::Refresh() {
    _IsReqRefresh = false;
    // Every barrel image goes off first; otherwise a weapon with two barrels would keep the third
    // image of the one shown before.
    for (auto& img : _ImageOrbit)
        if (img) img->gameObject()->SetActive(false);
    if (!_Parameter || !_Parameter->Weapon()) {
        if (_ImageRarity) _ImageRarity->SetEnabled(false);
        return;
    }
    const WeaponParameter& p = *_Parameter;
    auto* ui = UIManager::Instance();
    if (_TextName) Core::UI::SetLabel(_TextName.get(), p.Name1() + "\n" + p.Name2().value_or(""));
    if (auto* rarity = _ImageRarity.get(); rarity && ui) {
        auto sprite = ui->GetRaritySprite(p.Weapon()->Rarity).get();
        rarity->SetSprite(sprite);
        rarity->SetEnabled(true);
        // Keeps the height and derives the width from the sprite's proportions: height 40 with a
        // 120 x 60 sprite gives width 80. The check on y avoids a division by zero.
        if (auto* rt = Core::UI::RectOf(rarity); rt && sprite && sprite->pixelSize().y > 0)
            rt->SetSizeDelta({rt->sizeDelta().y * sprite->pixelSize().x / sprite->pixelSize().y, rt->sizeDelta().y});
    }
    if (auto* icon = _ImageShellType.get(); icon && ui && p.Shell())
        icon->SetSprite(ui->GetShellType(p.Shell()->Type, false).get());
    Core::UI::SetLabel(_TextAtk.get(), p.Dps().ToAtk(true));
    if (!p.Orbit()) return;
    const int shellNo = ShellNumber(p);
    // Stays null when no entry of _SpriteShell has this number; the barrel images then keep the
    // sprite they already have.
    engine::SpritePtr shellSprite;
    for (const auto& s : _SpriteShell)
        if (s.No == shellNo) {
            shellSprite = s.Sprite.get();
            break;
        }
    const auto& barrels = p.Orbit()->Barrel;
    // Stops at the shorter of the two lists, so barrels beyond the available images are not drawn.
    for (std::size_t i = 0; i < barrels.size() && i < _ImageOrbit.size(); ++i) {
        engine::Image* img = _ImageOrbit[i].get();
        if (!img) continue;
        img->gameObject()->SetActive(true);
        engine::Transform* t = img->transform();
        // The sign is flipped: a barrel angle of 30 becomes a z rotation of -30.
        t->SetLocalEulerAngles({0.f, 0.f, -barrels[i].Angle});
        // Offsets are scaled to the card by the virtual OffsetAmount: 0.2 becomes 3 at this
        // class's 15.
        if (auto* rt = Core::UI::RectOf(img))
            rt->SetAnchoredPosition({barrels[i].Offset.x * OffsetAmount(), barrels[i].Offset.y * OffsetAmount()});
        if (shellSprite) img->SetSprite(shellSprite);
    }
}

void WeaponSelectItem::SetAnimation(const std::string& trigger) {
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger(trigger);
}

}  // namespace App::View
