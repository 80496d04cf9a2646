/*
 * Keeps two index-matched lists, the enemy actions and a ref to each one's component, and runs the
 * actions through the unit's life. Prepare and Awake fill the lists, Activated starts the actions
 * and PreInvalidation finishes them. The boss flags found in Awake decide whether the sprite takes
 * a new draw order.
 */
#include "game/enemy/UnitEnemyDirector.h"

#include <typeinfo>

#include "engine/assets/Registry.h"
#include "game/enemy/ActionBoss.h"

namespace App {

namespace {
// Whether a component's type is registered under `name` (read in place, without a copy).
bool IsNamed(std::type_index t, std::string_view name) {
    const engine::TypeInfo* info = engine::Registry::Find(t);
    return info && info->name == name;
}
}  // namespace

// An action is reached through its interface, so the cast supplies the component ref that is
// tested before each start or finish. Both lists must be rebuilt together, or the indices no
// longer match.
void UnitEnemyDirector::CollectActiones() {
    gameObject()->GetComponents(_Actiones);
    _ActionRefs.clear();
    _ActionRefs.reserve(_Actiones.size());
    for (auto* a : _Actiones) _ActionRefs.push_back(dynamic_cast<engine::Component*>(a));
}

void UnitEnemyDirector::StartActiones() {
    for (std::size_t i = 0; i < _Actiones.size(); ++i)
        if (_ActionRefs[i]) _Actiones[i]->StartAction();
}

void UnitEnemyDirector::FinishActiones() {
    for (std::size_t i = 0; i < _Actiones.size(); ++i)
        if (_ActionRefs[i]) _Actiones[i]->FinishAction();
}

void UnitEnemyDirector::Awake() {
    UnitEnemyBase::Awake();
    CollectActiones();
    _IsStageBoss = false;
    // typeid on a reference gives the component's actual type, and the name lookup finds the stage
    // boss without including its class.
    for (auto& c : gameObject()->components())
        if (const engine::Component& ref = *c; IsNamed(typeid(ref), "ActionStageBoss")) _IsStageBoss = true;
    _IsBoss = GetComponent<ActionBoss>() != nullptr;
}

void UnitEnemyDirector::Prepare(Utility::HandBackFn handBack) {
    UnitEnemyBase::Prepare(std::move(handBack));
    CollectActiones();
    for (auto* a : _Actiones) a->Prepare();
}

void UnitEnemyDirector::Activated() {
    UnitEnemyBase::Activated();
    InstallScreenWatch(true);
    StartActiones();
}

void UnitEnemyDirector::PreInvalidation() {
    UnitEnemyBase::PreInvalidation();
    SetNothing();
    FinishActiones();
}

bool UnitEnemyDirector::CheckSortingOrder(engine::SpriteRenderer* sprite) {
    // Every boss keeps its authored order, so its parts stay layered as drawn.
    return UnitEnemyBase::CheckSortingOrder(sprite) && !_IsStageBoss && !_IsBoss;
}

}  // namespace App
