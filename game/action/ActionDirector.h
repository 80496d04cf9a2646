#pragma once
#include <optional>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/rx/Rx.h"
#include "game/base/ActionBase.h"
#include "game/action/IAction.h"

namespace App::Action {

// Owns the movement actions of its object: starts the first, and switches to another when the
// boss vitality falls to its threshold.
class ActionDirector : public Utility::ActionBase, public IActionEnemy {
public:
    struct ActionData {
        enum class StatusType { Idol = 0, Running = 1, Done = 2 };
        IAction* Action = nullptr;
        engine::Ref<engine::Component> ActionComponent;
        StatusType Status = StatusType::Idol;
        void StartAction();
        void FinishAction();
    };

    void Awake() override;
    void Prepare() override;
    void StartAction() override;
    void FinishAction() override;

    // In block-pool memory: a clone's first start takes a pooled block, not a heap one.
    std::vector<ActionData, engine::BlockPoolAllocator<ActionData>> _Actiones;
    engine::Vec3 _DefaultPos{};
    float _DefaultAngle = 0.0f;

private:
    void OnBossVitality(float rate);
    std::optional<engine::Subscription> _DisposableStreamBossVitality;
};

}  // namespace App::Action
