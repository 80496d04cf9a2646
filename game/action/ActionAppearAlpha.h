#pragma once
#include <vector>

#include "engine/core/BlockPool.h"
#include "game/base/ActionBase.h"
#include "game/action/IAction.h"

namespace engine {
class SpriteRenderer;
}

namespace App::Action {

// Fades every sprite of the object in from transparent.
class ActionAppearAlpha : public Utility::ActionBase, public IActionEnemy {
public:
    void Awake() override;
    void StartAction() override;
    void FinishAction() override { SetNothing(); }

    float _Sec = 0.3f;
    // From the block pool: the fade added to each spawned enemy reuses the last one's room.
    std::vector<engine::Ref<engine::SpriteRenderer>, engine::BlockPoolAllocator<engine::Ref<engine::SpriteRenderer>>> _Sprites;

private:
    void SetAlpha(float a);
    void Step();
    float _Timer = 0.0f;
};

}  // namespace App::Action
