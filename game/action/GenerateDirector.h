#pragma once
#include <vector>

#include "engine/core/BlockPool.h"

#include "game/base/ActionBase.h"
#include "game/action/IAction.h"

namespace App::Action {

// Starts the orders on its object at once, after a delay, or when its enemy dies (a death burst).
class GenerateDirector : public Utility::ActionBase, public IActionDirector {
public:
    enum class DirectorType { Immediately = 0, Time = 1, Dead = 2 };
    struct ActionOrderData {
        bool IsStarted = false;
        bool IsDone = false;
        IActionOrder* Order = nullptr;
        float Timer = 0.0f;
    };

    void Start() override;
    void DeadAction() override;

    DirectorType _DirectorType = DirectorType::Immediately;
    float _Delay = 0.0f;
    // From the block pool: a director built with each spawned shooter reuses the last one's room.
    std::vector<ActionOrderData, engine::BlockPoolAllocator<ActionOrderData>> _OrderList;

private:
    void CollectOrders();
    void StartOrdering();
    bool _Collected = false;
};

}  // namespace App::Action
