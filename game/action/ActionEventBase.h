#pragma once
#include <functional>

#include "engine/rx/Disposable.h"
#include "game/base/ActionBase.h"
#include "game/action/IAction.h"

namespace App::Action {

// An enemy component that waits for a trigger (each volley of the shooter on its object, or the
// carrying enemy's vitality fraction falling to `_VitalityRate`) and then changes the object's look
// or shape in `OnEvent()`.
class ActionEventBase : public Utility::ActionBase, public IActionEnemy {
public:
    enum class ActionEventType { Shot = 0, VitalityRate = 1 };

    void StartAction() override;
    void FinishAction() override;

    ActionEventType _ActionEventType = ActionEventType::Shot;
    float _VitalityRate = 0.0f;
    int _UniqueId = -1;
    engine::Subscription _Disposable;

protected:
    // Restores the event's starting state.
    virtual void ActionStart() {}
    virtual void ActionFinish() {}
    virtual void OnEvent() = 0;

    // Fades every sprite of the object and its descendants from the first one's alpha to `to`;
    // `done` runs when the fade completes. Nothing happens without sprites.
    void Fade(float to, float sec, std::function<void()> done = {});
    // A fresh tween id for `_UniqueId`.
    static int NewTweenId();
};

}  // namespace App::Action
