/*
 * Runs one movement of its object at a time. StartAction lists the object's movements and starts
 * one. OnBossVitality then looks for an idle entry whose threshold is reached and leaves a check
 * in _Update that swaps as soon as the running movement allows it. An entry goes from Idol to
 * Running to Done and is not picked again in the same run. FinishAction destroys the movements, so
 * they must be added again before the next StartAction.
 */
#include "game/action/ActionDirector.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/unit/UnitEnemyBase.h"
#include "game/flow/GameController.h"

namespace App::Action {

void ActionDirector::ActionData::StartAction() {
    // The raw Action pointer cannot tell whether its component still exists, so ActionComponent is
    // tested first; the status advances either way.
    if (ActionComponent && Action) Action->StartAction();
    Status = StatusType::Running;
}

void ActionDirector::ActionData::FinishAction() {
    if (ActionComponent && Action) Action->FinishAction();
    Status = StatusType::Done;
}

void ActionDirector::Awake() {
    _DefaultPos = transform()->localPosition();
    _DefaultAngle = transform()->rotationZ();
}

namespace {
// The movements of an object, listed for one read (nothing that reads it comes back here), so
// one buffer serves every call.
std::vector<IAction*>& Movements(engine::GameObject* go) {
    static std::vector<IAction*> found;
    go->GetComponents(found);
    return found;
}
}  // namespace

void ActionDirector::Prepare() {
    // Its own movements and the one a generator adds at each spawn.
    _Actiones.reserve(Movements(gameObject()).size() + 1);
}

void ActionDirector::StartAction() {
    const std::vector<IAction*>& found = Movements(gameObject());
    _Actiones.reserve(_Actiones.size() + found.size());
    for (auto* a : found) {
        ActionData e;
        e.Action = a;
        e.ActionComponent = dynamic_cast<engine::Component*>(a);
        _Actiones.push_back(e);
    }
    // A lone movement starts whatever its condition says. With several, the first Immediate one
    // starts and the others stay Idol.
    if (_Actiones.size() == 1) {
        _Actiones[0].StartAction();
        return;
    }
    for (auto& e : _Actiones) {
        auto cond = e.ActionComponent ? e.Action->GetConditionData() : nullptr;
        if (cond && cond->Type == ActionConditionData::StartType::Immediate) {
            e.StartAction();
            break;
        }
    }
    if (auto* gc = GameController::Instance()) {
        // Skip(1) drops the first value delivered, so only later ones can cause a switch.
        _DisposableStreamBossVitality =
            gc->StreamBossVitality().AsObservable().Skip(1).Subscribe([this](const float& rate) { OnBossVitality(rate); });
        _DisposableStreamBossVitality->AddTo(this);
    }
}

void ActionDirector::OnBossVitality(float rate) {
    ActionData* hit = nullptr;
    for (auto& e : _Actiones) {
        if (e.Status != ActionData::StatusType::Idol || !e.ActionComponent) continue;
        auto cond = e.Action->GetConditionData();
        // With Value 0.5, a rate of 0.6 passes the entry over and 0.5 selects it. The first match
        // in list order wins.
        if (cond && cond->Type == ActionConditionData::StartType::VitalityRate && rate <= cond->Value) {
            hit = &e;
            break;
        }
    }
    if (!hit) return;
    ActionData* running = nullptr;
    for (auto& e : _Actiones) {
        if (e.Status == ActionData::StatusType::Running) {
            running = &e;
            break;
        }
    }
    if (!running) return;
    // Indices can be range-checked if the list is cleared before the swap happens; pointers into
    // it would dangle.
    const std::size_t hitIndex = std::size_t(hit - _Actiones.data());
    const std::size_t runIndex = std::size_t(running - _Actiones.data());
    _Update = [this, hitIndex, runIndex] {
        if (hitIndex >= _Actiones.size() || runIndex >= _Actiones.size()) {
            SetNothing();
            return;
        }
        auto& run = _Actiones[runIndex];
        if (run.ActionComponent && !run.Action->CanChangeAction()) return;
        run.FinishAction();
        _Actiones[hitIndex].StartAction();
        SetNothing();
    };
    // Tries the swap at once. The copy keeps the captures alive should SetNothing replace _Update
    // during the call.
    auto check = _Update;
    check();
}

void ActionDirector::FinishAction() {
    SetNothing();
    for (auto& e : _Actiones)
        if (auto* c = e.ActionComponent.get()) engine::DestroyImmediate(c);
    _Actiones.clear();
    if (_DisposableStreamBossVitality) {
        _DisposableStreamBossVitality->Dispose();
        _DisposableStreamBossVitality.reset();
    }
    // An object with a UnitEnemyBase stays where it is; others return to the pose taken in Awake.
    if (!gameObject()->GetComponent<UnitEnemyBase>()) {
        transform()->SetLocalPosition(_DefaultPos);
        transform()->SetRotationZ(_DefaultAngle);
    }
    // Catches movements that never entered _Actiones, such as ones added after StartAction.
    for (auto* a : gameObject()->GetComponents<IAction>())
        if (auto* c = dynamic_cast<engine::Component*>(a)) engine::DestroyImmediate(c);
}

}  // namespace App::Action
