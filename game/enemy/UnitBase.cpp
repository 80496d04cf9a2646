/*
 * Ties a pooled unit to the game status and runs its activation and return. Activation and Start
 * can come in either order: Activated runs from whichever is second, after Setup has filled the
 * status actions. Invalidation ends the life that Activation began, and a later Activation reuses
 * the object.
 */
#include "game/enemy/UnitBase.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/GameController.h"

namespace App {

void UnitBase::Start() {
    _IsCallStart = true;
    if (auto* gc = GameController::Instance()) {
        auto active = [this] { return gameObject()->activeSelf() && gameObject()->activeInHierarchy(); };
        // The actions are looked up when a status arrives, so Setup can assign them after these
        // subscriptions; an inactive unit ignores the status.
        gc->StreamStatus()
            .Where([](GameStatus s) { return s == GameStatus::Init; })
            .Subscribe([this, active](GameStatus) {
                if (active() && _ActionInit) _ActionInit();
            })
            .AddTo(this);
        gc->StreamStatus()
            .Where([](GameStatus s) { return s == GameStatus::Play; })
            .Subscribe([this, active](GameStatus) {
                if (active() && _ActionPlay) _ActionPlay();
            })
            .AddTo(this);
        gc->StreamStatus()
            .Where([](GameStatus s) { return s == GameStatus::GameOver; })
            .Subscribe([this, active](GameStatus) {
                if (active() && _ActionGameOver) _ActionGameOver();
            })
            .AddTo(this);
    }
    Setup();
    if (_Finished) Activated();
}

void UnitBase::Activation(std::function<void()> actFinished) {
    if (auto* gc = GameController::Instance()) _Id = gc->Id();
    _Finished = std::move(actFinished);
    if (_IsCallStart) Activated();
}

void UnitBase::Activated() {
    if (!_SpriteMain) _SpriteMain = GetComponentInChildren<engine::SpriteRenderer>(true);
    if (CheckSortingOrder(_SpriteMain.get()))
        if (auto* gc = GameController::Instance()) _SpriteMain->SetSortingOrder(gc->Id());
}

void UnitBase::Invalidation() {
    PreInvalidation();
    if (_Finished) {
        // The callback is moved out and cleared before it runs, so a nested Invalidation can't
        // hand the unit back twice, and an Activation made inside it keeps its new callback.
        auto f = std::move(_Finished);
        _Finished = nullptr;
        f();
    }
}

}  // namespace App
