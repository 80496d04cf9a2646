#pragma once
#include <memory>

#include "game/action/ActionDataBase.h"

namespace App::Action {

// A movement action driven by a data record.
class IAction {
public:
    virtual ~IAction() = default;
    virtual void SetData(std::shared_ptr<ActionDataBase> data) = 0;
    virtual std::shared_ptr<ActionConditionData> GetConditionData() = 0;
    virtual bool CanChangeAction() = 0;
    virtual void StartAction() = 0;
    virtual void FinishAction() = 0;
};

// Something an enemy starts when it enters play and finishes when it leaves.
class IActionEnemy {
public:
    virtual ~IActionEnemy() = default;
    virtual void StartAction() = 0;
    virtual void FinishAction() = 0;
    // Once, when the enemy's pool builds it: room for what its starts will keep.
    virtual void Prepare() {}
};

// A job a generate director starts and polls until it reports done.
class IActionOrder {
public:
    virtual ~IActionOrder() = default;
    virtual void OrderAction() = 0;
    virtual void DoneAction() = 0;
    virtual bool IsDone() = 0;
    virtual StartType GetStartType() = 0;
    virtual float GetStartDelay() = 0;
};

class IActionDirector {
public:
    virtual ~IActionDirector() = default;
    virtual void DeadAction() = 0;
};

}  // namespace App::Action
