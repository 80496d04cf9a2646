/*
 * Runs a shell from activation to its end. Setup adds the action matching the shell type, and
 * Activated resets the counters, takes a hit id and starts the actions found on the shell and its
 * children. Update then ages the shell, while trigger callbacks pass its damage to targets.
 * Running out of life or damage leads to Invalidation, and PreInvalidation finishes the actions.
 * The action list is cached and checked against component versions before each use.
 */
#include "game/weapon/UnitShell.h"

#include <algorithm>

#include "engine/core/CastMemo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "game/weapon/ShellActionBothSideLaser.h"
#include "game/weapon/ShellActionLaser.h"
#include "game/weapon/ShellActionReflection.h"
#include "game/weapon/ShellActionRefraction.h"
#include "game/weapon/ShellActionStraight.h"
#include "game/flow/GameController.h"
#include "game/weapon/IActionShell.h"
#include "game/tables/IDeliveryDamage.h"

namespace App {

namespace {
// Decremented before use, so fallback ids run -1, -2 and so on, and 0 is not handed out.
int s_FallbackId = 0;
}

int UnitShell::NewHitId() {
    if (auto* gc = GameController::Instance()) return gc->Id();
    return --s_FallbackId;  // no controller (previews, tools): ids stay distinct
}

bool UnitShell::IsLasting() const { return _ShellParam && _ShellParam->Data() && IsLastingShellType(_ShellParam->Data()->Type); }

void UnitShell::Setup() {
    _ActionGameOver = [this] {
        Invalidation();
        FinishActions();
    };
    if (_ShellParam && _ShellParam->Data()) {
        switch (_ShellParam->Data()->Type) {
            case ShellType::Laser: gameObject()->AddComponent<ShellActionLaser>(); break;
            case ShellType::Refraction: gameObject()->AddComponent<ShellActionRefraction>(); break;
            case ShellType::Reflection: gameObject()->AddComponent<ShellActionReflection>(); break;
            case ShellType::BothSideLaser: gameObject()->AddComponent<ShellActionBothSideLaser>(); break;
            case ShellType::Normal:
            case ShellType::Through: gameObject()->AddComponent<ShellActionStraight>(); break;
            default: break;
        }
    }
    // Must follow the switch: the action added there is itself a possible receiver of the
    // parameters.
    for (auto* d : GetComponents<IDeliveryShellParameter>()) d->SetDelivaryShellParameter(_ShellParam);
}

void UnitShell::Activated() {
    UnitBase::Activated();
    _Life = 0.f;
    // The same object is fired again and again, so each activation needs an id that differs from
    // its previous flight.
    _HitID = NewHitId();
    _IntervalHit = 0.f;
    // The shell's movement and the actions of its pictures (a spinning star on a child).
    CollectActions();
    // By index: a start may collect again.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!actions_[i].owner->IsDestroyed()) actions_[i].action->StartShell();
}

void UnitShell::Update() {
    UnitBase::Update();
    if (!_ShellParam || !_ShellParam->Data() || !_Finished) return;
    const auto& data = *_ShellParam->Data();
    float dt = engine::Time::deltaTime();
    // A Life of 0 or less sets no time limit.
    if (data.Life > 0.f) {
        _Life += dt;
        if (_Life >= data.Life) {
            Invalidation();
            // Leaves at once, so an expired shell does not draw another hit id.
            return;
        }
    }
    if (IsLasting()) {
        _IntervalHit += dt;
        if (_IntervalHit >= data.IntervalHit) {
            // The overshoot is dropped: with IntervalHit 0.1 and frames of 0.06, the id changes at
            // 0.12 and counting restarts from 0.
            _IntervalHit = 0.f;
            _HitID = NewHitId();
        }
    }
}

void UnitShell::OnTriggerEnter2D(engine::Collider2D* other) {
    if (gameObject()->activeInHierarchy()) ApplyDamage(other);
}

void UnitShell::OnTriggerStay2D(engine::Collider2D* other) {
    // Lasting shells go on hitting during contact, with an id that changes every IntervalHit;
    // other types hit on entry only.
    if (IsLasting() && gameObject()->activeInHierarchy()) ApplyDamage(other);
}

void UnitShell::ApplyDamage(engine::Collider2D* other) {
    if (!other || !_ShellParam || !_Finished) return;
    auto* rb = other->attachedRigidbody();
    if (!rb) return;
    auto* target = rb->GetComponent<IDeliveryDamage>();
    if (!target) return;
    // Only the Normal type is used up by what it hits; other types keep their full damage for the
    // next target.
    const bool wears = _ShellParam->Data() && _ShellParam->Data()->Type == ShellType::Normal;
    if (wears) {
        // Most hits wear a shell out, and then its actions finish and all its components switch
        // off: they are asked for now, to arrive while the target takes the hit.
        __builtin_prefetch(actions_.data());
        gameObject()->Prefetch(true);
    }
    auto b = other->bounds();
    auto pos = transform()->position();
    // The point of the target's bounds nearest to the shell: a shell at x 5 against bounds from 1
    // to 3 hits at x 3.
    engine::Vec2 hit{std::clamp(pos.x, b.min.x, b.max.x), std::clamp(pos.y, b.min.y, b.max.y)};
    DamageParameter param(_ShellParam->Damage(), _HitID, hit);
    CustomInteger left = target->OnDamage(param);
    // OnDamage returns the damage left over. A Normal shell with 10 that gets 4 back flies on with
    // 4, and one that gets 0 back ends here.
    if ((wears ? left : _ShellParam->Damage()) <= 0) {
        // Spent: nothing reads its damage again before it is fired anew, so the value left over
        // is dropped here rather than by the next shot.
        Invalidation();
        return;
    }
    if (wears) _ShellParam->SetDamage(left);
}

void UnitShell::Prefetch(bool pieces) const {
    if (!pieces) {
        // From the hand-backs to the action list: the lines a shot reads.
        for (const char* at = reinterpret_cast<const char*>(&_Finished); at <= reinterpret_cast<const char*>(&stamps_); at += 64)
            __builtin_prefetch(at);
        return;
    }
    __builtin_prefetch(_ShellParam.get());
    __builtin_prefetch(_SpriteMain.block().get());
    __builtin_prefetch(actions_.data());
}

void UnitShell::FinishActions() {
    // Refreshes the list first, as components may have come or gone since the shell started.
    CollectActions();
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!actions_[i].owner->IsDestroyed()) actions_[i].action->FinishShell();
}

namespace {
// Visits `go`'s children and theirs depth-first, parents first (the order of GetComponentsInChildren).
template <class Fn> bool EachBelow(engine::GameObject* go, Fn&& fn) {
    for (auto* child : go->transform()->children()) {
        engine::GameObject* g = child->gameObject();
        if (!fn(g) || !EachBelow(g, fn)) return false;
    }
    return true;
}

template <class Out> void AddActions(engine::GameObject* g, Out& out) {
    for (const auto& c : g->components())
        if (auto* a = engine::MemoCast<IActionShell>(c.get()); a && !c->IsDestroyed()) out.push_back({c.get(), a});
}
}  // namespace

// True when a fresh walk meets the same children, in the same order and with the same component
// versions, as the stamps. It allocates nothing, so an unchanged shell can be fired without
// rebuilding the list.
bool UnitShell::ActionsCurrent() const {
    if (!collected_ || rootVersion_ != gameObject()->componentsVersion()) return false;
    std::size_t at = 0;
    const bool same = EachBelow(gameObject(), [&](engine::GameObject* g) {
        if (at >= stamps_.size()) return false;
        const Stamp& st = stamps_[at];
        // The address is compared first; the ref then rejects a new object that took over a
        // destroyed one's address.
        if (st.go != g || st.version != g->componentsVersion() || st.ref.get() != g) return false;
        ++at;
        return true;
    });
    // Catches children removed from the end: with two stamps and one child left the walk succeeds,
    // but at is 1.
    return same && at == stamps_.size();
}

void UnitShell::CollectActions() {
    if (ActionsCurrent()) return;
    actions_.clear();
    stamps_.clear();
    collected_ = true;
    rootVersion_ = gameObject()->componentsVersion();
    AddActions(gameObject(), actions_);
    // Uses the same walk as ActionsCurrent; another order here would make the stamps mismatch and
    // force a rebuild on each call.
    EachBelow(gameObject(), [this](engine::GameObject* g) {
        stamps_.push_back({g, engine::Ref<engine::GameObject>(g), g->componentsVersion()});
        AddActions(g, actions_);
        return true;
    });
}

void UnitShell::PreInvalidation() {
    // Cancelled before the actions finish, so a tween that an action starts while finishing is not
    // cut off here.
    engine::Tweens::Cancel(gameObject());
    FinishActions();
}

}  // namespace App
