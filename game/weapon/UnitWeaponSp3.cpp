/*
 * Fires one shell at the origin and stretches its first child until it covers the screen, while
 * the gauge drains and a texture scrolls. Shot replaces the _Update that StartSpecial installed
 * just before calling it, so gauge, scroll and scale all run from the closure set here. The tweens
 * and that closure share the body reference and a flag that says when growing is over.
 */
#include "game/weapon/UnitWeaponSp3.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace App {

// Twice the half extent over the box side: a bound of 3 by 5 and a 2 by 2 box give 3 by 5. A side
// of zero or less gives 1 instead of a division by zero.
Vec2 UnitWeaponSp3::CoverScale(Vec2 size) {
    if (!WorldMaxPos()) {
        // The using-declaration makes SetupScreenPos callable from this static function; it must
        // have filled WorldMaxPos before the dereference below.
        struct Bounds : Utility::ActionBase {
            using Utility::ActionBase::SetupScreenPos;
        };
        Bounds b;
        b.SetupScreenPos(nullptr);
    }
    const Vec2 top = *WorldMaxPos() - Vec2{ScreenPosBias, ScreenPosBias};
    return {size.x > 0.f ? 2.f * top.x / size.x : 1.f, size.y > 0.f ? 2.f * top.y / size.y : 1.f};
}

void UnitWeaponSp3::Setup() {
    UnitWeaponSpBase::Setup();
    _ActionGameOver = [this] { SetNothing(); };
}

void UnitWeaponSp3::Shot(std::function<void()> cbFinished) {
    auto* go = _Pooleres->Get(false);
    // With no shell to wait for, the callback must run at once, or isPlayable would stay true and
    // block later specials.
    if (!go) {
        cbFinished();
        return;
    }
    Deliver(go, MakeSpShellParameter({0.f, 0.f, 0.f}));
    go->transform()->SetPosition({0.f, 0.f, 0.f});
    ActivateShell(go, std::move(cbFinished));

    auto* bodyT = go->transform()->childCount() > 0 ? go->transform()->GetChild(0) : nullptr;
    engine::Ref<engine::Transform> body(bodyT);
    Vec2 size{1.f, 1.f};
    if (bodyT) {
        // A pooled shell comes back with only its root scale reset, so the body may still have the
        // size of its last use.
        bodyT->SetLocalScale({1.f, 1.f, 1.f});
        if (auto* box = bodyT->gameObject()->GetComponent<engine::BoxCollider2D>()) size = box->size();
    }
    // Until the second tween ends, _Update leaves the scale alone so the two don't overwrite each
    // other.
    auto grown = std::make_shared<bool>(false);
    if (bodyT) {
        const Vec2 t = CoverScale(size);
        engine::Tweens::Scale(bodyT, {t.x, t.x, t.x}, 0.05f).OnComplete([body, size, grown] {
            auto* b = body.get();
            if (!b) return;
            const Vec2 t2 = CoverScale(size);
            engine::Tweens::Scale(b, {t2.x, t2.y, 1.f}, 0.08f).OnComplete([grown] { *grown = true; });
        });
    }
    std::shared_ptr<engine::Material> mat;
    if (bodyT)
        if (auto* sr = bodyT->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true)) {
            if (!sr->material()) sr->SetMaterial(std::make_shared<engine::Material>(engine::Material::Kind::ScrollTexture));
            mat = sr->material();
        }
    // A shell life of 3 gives 3.9 seconds of gauge.
    const float maxTime = _WeaponParam->SpShell()->Life + _FadeInSec + _FadeOutSec;
    timer = maxTime;
    _Update = [this, maxTime, mat, body, size, grown] {
        const float dt = engine::Time::deltaTime();
        timer = std::max(timer - dt, 0.f);
        SetGauge(maxTime > 0.f ? timer / maxTime : 0.f);
        if (mat) {
            float y = mat->GetFloat("_OffsetY") - ScrollSpeed * dt;
            // Subtracting the floor wraps the offset: -0.06 becomes 0.94.
            y -= std::floor(y);
            mat->SetFloat("_OffsetY", std::clamp(y, 0.f, 1.f));
        }
        if (*grown)
            if (auto* b = body.get()) {
                const Vec2 t = CoverScale(size);
                b->SetLocalScale({t.x, t.y, 1.f});
            }
    };
}

}  // namespace App
