#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/Refs.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "game/action/ActionOrder.h"
#include "game/action/GeneratorData.h"
#include "game/action/ShellEmParameter.h"
#include "game/numbers/CustomInteger.h"
#include "game/pool/Pooler.h"

namespace App::Action {

// Publishes once per volley of a shooter.
class IObservableShot {
public:
    virtual ~IObservableShot() = default;
    virtual engine::Observable<engine::Unit> OnShot() = 0;
};

// An order that fires `_LoopCount` volleys of enemy shells (0: without end), `_Interval` seconds
// apart. Each volley is the radial pattern `_ListAtk`, relative to the object's world rotation.
class Shooter : public ActionOrder, public IDeliveryShellEmParameter, public IObservableShot {
public:
    Shooter();

    void Start() override;
    // `_Update`, then `_UpdateEx`.
    void Update() override;

    bool IsValid() const { return !_ShellTemplate.empty() && !_ListAtk.empty(); }
    // Vitality and score of the shells to come (the direction is ignored).
    void SetDelivaryShellParameter(const ShellEmParameter& param) override;
    engine::Observable<engine::Unit> OnShot() override;
    // Delayed shots of the current volley still to come.
    int PendingShots() const { return _Source._DelayCount; }

    engine::TemplateRef _ShellTemplate;
    float _Life = 10.0f;
    int _LoopCount = 1;
    float _Interval = 1.0f;
    RadialList _ListAtk;
    std::shared_ptr<Utility::Pooler> _Pooler;
    CustomInteger _ShellVitality{0}, _ShellScore{0};
    std::unique_ptr<engine::Subject<engine::Unit>> _StreamShot;
    std::function<void()> _UpdateEx;

protected:
    void StartAction() override;

private:
    void SetupPool();
    void Volley();
    void Shoot(engine::Vec2 direction, const RadialData& entry);
    void EndCheck();

    GeneratorRadialData _Source;
    int _Loop = 0;
};

}  // namespace App::Action
