/*
 * Awake finds the object to turn, StartAction installs the per-frame turn in _Update, and
 * FinishAction ends it and sets the local angles back to zero.
 */
#include "game/action/ActionRotation.h"

#include <vector>

#include "engine/core/Time.h"
#include "game/action/ActionRandom.h"

namespace App::Action {

namespace {
// Searches depth first and tests the starting object too, so a match there wins over one below it.
engine::GameObject* FindBodyDeep(engine::GameObject* go) {
    if (go->name() == "Body") return go;
    for (auto* c : go->transform()->children())
        if (auto* b = FindBodyDeep(c->gameObject())) return b;
    return nullptr;
}
}  // namespace

void ActionRotation::Awake() { _Body = FindBodyDeep(gameObject()); }

void ActionRotation::StartAction() {
    if (!_Body) return;
    _Body->transform()->SetLocalEulerAngles({0.0f, 0.0f, float(RandomIndex(180))});
    _Update = [this] {
        // Multiplying by deltaTime makes _Speed an amount per second, whatever the frame rate.
        if (_Body) _Body->transform()->Rotate(_Speed * engine::Time::deltaTime());
    };
}

void ActionRotation::FinishAction() {
    SetNothing();
    if (_Body) _Body->transform()->SetLocalEulerAngles({});
}

}  // namespace App::Action
