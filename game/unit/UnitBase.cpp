/*
 * Runs a pooled unit through repeated lives. Activation stores the hand-back, and Activated
 * follows at once if the unit has started, otherwise from Start after Setup. Invalidation ends the
 * life by calling the hand-back and keeps it, so that Reactivation can begin another life with it.
 */
#include "game/unit/UnitBase.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/GameController.h"

namespace App {

void UnitBase::Activation(Utility::HandBackFn actFinished) {
    if (auto* gc = GameController::Instance()) _Id = gc->Id();
    _Finished = std::move(actFinished);
    if (_IsCallStart) Activated();
}

bool UnitBase::Reactivation() {
    if (!_LastFinished) return false;
    Activation(std::move(_LastFinished));
    _LastFinished = nullptr;
    return true;
}

void UnitBase::Prepare(Utility::HandBackFn handBack) {
    SubscribeStatus();
    if (!_LastFinished) _LastFinished = std::move(handBack);
}

void UnitBase::SubscribeStatus() {
    if (_IsStatusSubscribed) return;
    auto* gc = GameController::Instance();
    // The flag is still false here, so Start tries again if Prepare came before the controller
    // existed.
    if (!gc) return;
    _IsStatusSubscribed = true;
    // A unit made ahead by its pool hears the status only once it has started, as if it had
    // subscribed in Start.
    gc->StreamStatus()
        .Subscribe([this](const GameStatus& s) {
            if (!_IsCallStart || !gameObject()->activeInHierarchy()) return;
            // The empty function makes the whole expression a temporary copy, so an action may
            // replace its own member while it runs.
            const auto& act = s == GameStatus::Init ? _ActionInit
                              : s == GameStatus::Play ? _ActionPlay
                              : s == GameStatus::GameOver ? _ActionGameOver
                                                          : std::function<void()>{};
            if (act) {
                auto run = act;
                run();
            }
        })
        .AddTo(this);
}

void UnitBase::Start() {
    _IsCallStart = true;
    SubscribeStatus();
    Setup();
    if (_Finished) Activated();
}

void UnitBase::Activated() {
    if (!_SpriteMain) _SpriteMain = GetComponentInChildren<engine::SpriteRenderer>(true);
    if (CheckSortingOrder(_SpriteMain.get()))
        if (auto* gc = GameController::Instance()) _SpriteMain->SetSortingOrder(gc->Id());
}

void UnitBase::Invalidation() {
    PreInvalidation();
    if (_Finished) {
        // Taken out before the call because the hand-back may activate the unit again and set a
        // new _Finished. In that case the old one is not kept.
        auto fn = std::move(_Finished);
        _Finished = nullptr;
        const engine::Ref<UnitBase> self(this);
        fn();
        if (self.get() && !_Finished) _LastFinished = std::move(fn);  // a hand-back may destroy its unit
    }
}

}  // namespace App
