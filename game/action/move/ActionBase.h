/*
 * Gives movement actions a common way to hold a record and run on it: the public start passes the
 * stored record to the protected overload, where a subclass can install its step as _Update.
 */
#pragma once
#include <memory>

#include "game/base/ActionBase.h"
#include "game/action/IAction.h"

namespace App::Action {

// Base of the movement actions: holds the data record; finishing stops where the object is.
class ActionBase : public Utility::ActionBase, public IAction {
public:
    void SetData(std::shared_ptr<ActionDataBase> data) override { _Data = std::move(data); }
    std::shared_ptr<ActionConditionData> GetConditionData() override {
        return _Data ? _Data->ActionConditionData : nullptr;
    }
    bool CanChangeAction() override { return IsChangeAction(); }
    void StartAction() override { StartAction(_Data.get()); }
    void FinishAction() override { SetNothing(); }

    const std::shared_ptr<ActionDataBase>& Data() const { return _Data; }

protected:
    virtual bool IsChangeAction() { return true; }
    // `data` is null when no record was set, so an override must check before reading it.
    virtual void StartAction(ActionDataBase* data) = 0;

    std::shared_ptr<ActionDataBase> _Data;
};

}  // namespace App::Action
