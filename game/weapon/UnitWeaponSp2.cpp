/*
 * Plays a special attack as a screen flash followed by timed volleys. Shot stores the callback,
 * fades the overlay up and down, and starts the volleys after the flash. Each volley fires one
 * shell per entry of ShotDirection. Each shell that ends lowers count, and the one that brings it
 * to zero calls the callback.
 */
#include "game/weapon/UnitWeaponSp2.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace App {

void UnitWeaponSp2::Setup() {
    UnitWeaponSpBase::Setup();
    // The overlay canvas is screen-space; it needs no camera.
    _ActionGameOver = [this] {
        flash.Cancel();
        if (auto* g = _CanvasGroup.get()) {
            engine::Tweens::Cancel(g);
            g->SetAlpha(0.f);
        }
    };
}

void UnitWeaponSp2::Shot(std::function<void()> cbFinished) {
    finished = std::move(cbFinished);
    if (auto* g = _CanvasGroup.get()) {
        g->SetAlpha(0.f);
        flash.Cancel();
        engine::Ref<engine::CanvasGroup> group(g);
        flash = engine::Tweens::Value(g, 0.f, 0.5f, FlashSec, [group](float a) {
                    if (auto* c = group.get()) c->SetAlpha(a);
                }).OnComplete([this, group] {
            if (!group.get()) return;
            // Stored in flash again, so that a cancel reaches whichever half of the fade is
            // running.
            flash = engine::Tweens::Value(group.get(), 0.5f, 0.f, FlashSec, [group](float a) {
                if (auto* c = group.get()) c->SetAlpha(a);
            });
        });
    }
    // The gauge holds where it was until the finish empties it.
    SetNothing();
    DelayAction(2.f * FlashSec, [this] {
        const SpecialData& sp = *_WeaponParam->Special();
        num = sp.ShotNum;
        // The number of shells to wait for: 3 volleys in 2 directions would give 6.
        count = std::max(sp.ShotNum, 0) * int(ShotDirection.size());
        if (count == 0) {
            // With nothing to fire no shell would ever report back, so the callback runs here.
            if (finished) finished();
            return;
        }
        IntervalAction(sp.IntervalShot, [this] { Volley(); }, true);
    });
}

void UnitWeaponSp2::Volley() {
    num -= 1;
    // Stops the repetition from within the last volley, which still fires: a ShotNum of 3 reaches
    // 0 on the third call.
    if (num <= 0) SetNothing();
    const float y = transform()->position().y;
    for (const auto& d : ShotDirection) {
        auto* go = _Pooleres->Get(false);
        if (!go) continue;
        Deliver(go, MakeSpShellParameter(d));
        go->transform()->SetPosition({0.f, y, go->transform()->position().z});
        ActivateShell(go, [this] {
            count = std::max(count - 1, 0);
            if (count == 0 && finished) {
                // Moved out and cleared before the call, so a callback that starts a new shot does
                // not have its own callback wiped.
                auto fn = std::move(finished);
                finished = nullptr;
                fn();
            }
        });
    }
}

}  // namespace App
