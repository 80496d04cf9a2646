/*
 * Fills the carrying points of a group with pooled members and later either frees them as
 * independent enemies or sends them back. Activated puts the members into _ListEnemy;
 * ActionDivision and InvalidateMembers both empty that list, so a member is split off or returned,
 * not both. OneHit splits from NotifyDamage, Death from PreInvalidation, and in other endings the
 * remaining members go back with the group.
 */
#include "game/enemy/UnitEnemyGroup.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/action/ActionAdjustDir.h"
#include "game/action/ActionGenerator.h"
#include "game/action/ShellEmParameter.h"
#include "game/pool/PoolManager.h"
#include "game/pool/PoolSetter.h"

namespace App {

namespace {
using SetList = std::vector<engine::Transform*, engine::BlockPoolAllocator<engine::Transform*>>;

// An inactive object hides its whole subtree. The test is a prefix match, so "Set" and "Set01"
// both count, and the walk goes on below a match, so nested points count too.
void CollectSets(engine::Transform* t, SetList& out) {
    if (!t->gameObject()->activeSelf()) return;
    if (t->gameObject()->name().rfind("Set", 0) == 0) out.push_back(t);
    for (auto* c : t->children()) CollectSets(c, out);
}

// The shooter copy a generator planted under a carrying point (inactive).
engine::GameObject* FindShooterCopy(engine::Transform* set) {
    for (auto* c : set->children())
        if (c->gameObject()->GetComponent<Action::IActionDirector>()) return c->gameObject();
    return nullptr;
}
}  // namespace

void UnitEnemyGroup::Setup() {
    _ActionPlay = [this] { _IsGameOver = false; };
    _ActionGameOver = [this] {
        // Set before leaving, so PreInvalidation returns the members instead of dividing them.
        _IsGameOver = true;
        Dissapear(false);
    };
}

void UnitEnemyGroup::Activated() {
    UnitEnemyDirector::Activated();
    std::shared_ptr<Utility::Pooler> pool;
    if (auto* pm = PoolManager::Find("Pooler/Enemy")) pool = pm->Setup(_EnemyTemplate, PoolSetter::NumOf(_EnemyTemplate));

    _DivisionAction = nullptr;
    static std::vector<Action::ActionGenerator*> generators;  // read here only, nothing comes back
    gameObject()->GetComponentsInChildren(generators, false);
    // The first generator whose start type is Division supplies the movement; without one,
    // ActionDivision returns the members.
    for (auto* g : generators) {
        if (g->_ActionConditionData && g->_ActionConditionData->Type == Action::ActionConditionData::StartType::Division) {
            _DivisionAction = g;
            break;
        }
    }
    _DivisionActionRef = _DivisionAction;

    if (!pool || !_Body) return;
    SetList sets;
    // Points are gathered before spawning, so objects inside the members can't be taken for
    // carrying points.
    CollectSets(_Body->transform(), sets);
    for (auto* set : sets) {
        engine::GameObject* member = pool->Get(false);
        if (!member) continue;
        member->transform()->SetParent(set, false);
        member->transform()->SetLocalPosition({});
        member->transform()->SetLocalEulerAngles({});
        _ListEnemy.push_back(member);
        auto* unit = member->GetComponent<UnitEnemyBase>();
        EnemyParameter param;
        if (unit) {
            unit->SetIsDivisionType(true);
            // The division data is chosen before the parameters are read, since the shooter's
            // shell damage and score come from them.
            unit->SetDataEnemy(_DivisionDataNo);
            param = unit->GetEnemyParameter(false);
        }
        engine::Ref<engine::GameObject> copy = FindShooterCopy(set);
        if (copy) {
            copy->transform()->SetParent(member->transform(), false);
            ShellEmParameter sp;
            sp.Damage = param.Vitality;
            sp.Score = param.Score;
            for (auto* d : copy->GetComponentsInChildren<IDeliveryShellEmParameter>(true)) d->SetDelivaryShellParameter(sp);
        }
        // The callback holds the pool weakly: it doesn't keep the pool alive, and once the pool is
        // gone the member is destroyed instead of freed.
        std::weak_ptr<Utility::Pooler> weakPool = pool;
        engine::Ref<engine::GameObject> memberRef(member);
        auto release = [weakPool, memberRef, copy] {
            if (copy) {
                if (auto* d = copy->GetComponent<Action::IActionDirector>()) d->DeadAction();
            }
            if (auto* m = memberRef.get()) {
                if (auto p = weakPool.lock()) p->Free(m);
                else engine::Destroy(m);
            }
        };
        if (auto* pooled = member->GetComponent<Utility::IPooler>()) pooled->Activation(release);
    }
}

void UnitEnemyGroup::NotifyDamage() {
    if (_DivisionStartType != DivisionStartType::OneHit) return;
    // Dividing first empties _ListEnemy, so the group's own invalidation finds no members to take
    // back.
    ActionDivision();
    Dissapear(false);
}

void UnitEnemyGroup::InvalidateMembers() {
    auto members = std::move(_ListEnemy);
    _ListEnemy.clear();
    for (auto& m : members) {
        if (!m) continue;
        if (auto* pooled = m->GetComponent<Utility::IPooler>()) pooled->Invalidation();
    }
}

void UnitEnemyGroup::PreInvalidation() {
    // Copied before the base cleanup, so the test below sees the value the group had on entry.
    const CustomInteger vitality = _Vitality;
    UnitEnemyDirector::PreInvalidation();
    // With the Death type, a kill on screen divides; leaving the screen or game over takes the
    // members back.
    if (!_IsGameOver && _DivisionStartType == DivisionStartType::Death && !IsOuterScreen() && vitality <= 0) {
        ActionDivision();
        _IsGameOver = false;
        return;
    }
    InvalidateMembers();
    _IsGameOver = false;
}

void UnitEnemyGroup::ActionDivision() {
    if (!_DivisionAction || !_DivisionActionRef) {
        InvalidateMembers();
        return;
    }
    engine::Transform* groupParent = transform()->parent();
    auto members = std::move(_ListEnemy);
    _ListEnemy.clear();
    for (auto& m : members) {
        engine::GameObject* member = m.get();
        if (!member) continue;
        auto data = _DivisionAction->GetActionData();
        Action::IAction* action = _DivisionAction->AddComponent(member);
        if (action) action->SetData(data);
        // The parent changes, with the world position kept, before the movement starts, so the
        // member goes on from where it was and no longer depends on the group.
        member->transform()->SetParent(groupParent, true);
        if (action) action->StartAction();
        auto* unit = member->GetComponent<UnitEnemyBase>();
        if (unit) {
            if (auto* rb = member->GetComponent<engine::Rigidbody2D>()) rb->SetSimulated(true);
        }
        for (auto* d : member->GetComponentsInChildren<Action::IActionDirector>(true)) {
            auto* c = dynamic_cast<engine::Component*>(d);
            // Wakes shooters on child objects, such as the copy planted inactive; the member
            // itself is left as it is.
            if (c && c->gameObject() != member) c->gameObject()->SetActive(true);
        }
        if (unit) unit->SetIsDivisionType(false);
        if (auto* adjust = member->GetComponent<Action::ActionAdjustDir>()) {
            adjust->StartAction();
            adjust->SetIsBack(_IsBackward);
        }
    }
}

}  // namespace App
