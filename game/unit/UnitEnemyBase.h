#pragma once
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/flow/GameController.h"
#include "game/unit/DataEnemy.h"
#include "game/unit/EnemyParameter.h"
#include "game/unit/Hit.h"
#include "game/unit/UnitBase.h"
#include "game/numbers/CustomInteger.h"
#include "game/tables/IDeliveryDamage.h"

namespace engine {
class Rigidbody2D;
}

namespace App {

// What every enemy has: vitality and score scaled at activation, one hit per shot, death.
class UnitEnemyBase : public UnitBase, public IDeliveryDamage, public IDeliveryEnemyParameter {
public:
    CustomInteger OnDamage(const DamageParameter& param) override;
    void SetDataEnemy(int no) override;
    EnemyParameter GetEnemyParameter(bool isUseExParameter) override;

    void Awake() override;
    void Prepare(Utility::HandBackFn handBack) override;

    float VitalityRate() const;
    const CustomInteger& VitalityMax() const { return _VitalityMax; }
    const CustomInteger& Score() const { return _Score; }
    const CustomInteger& Vitality() const { return _Vitality; }
    bool IsDead() const { return _Vitality <= 0; }
    int Id() const { return _Id; }
    bool IsDivisionType() const { return _IsDivisionType; }
    void SetIsDivisionType(bool v);

    // Removes the enemy: at once, or at the end of this frame (so this frame's hits complete).
    void Dissapear(bool immediate);

    int _DataNo = 1;
    engine::Ref<engine::GameObject> _Body;
    engine::Rigidbody2D* _Rigid = nullptr;
    CustomInteger _Vitality{0}, _VitalityMax{0}, _Score{0};
    bool _IsSetupValue = false;
    HitIdList _HitIDs;
    int _DataNoEx = -1;

protected:
    void Setup() override;
    void Activated() override;
    void PreInvalidation() override;
    // The one hit-and-kill path of every enemy: the hit rule (TakeHit), a kill reported to the
    // controller once, the kill or hit-mark effect; returns what is left of the shot's damage.
    CustomInteger ApplyDamage(const DamageParameter& param);
    // What one hit takes from the vitality (the shot's damage).
    virtual CustomInteger HitCost(const DamageParameter& param) const { return param.Damage(); }
    // What is left of the shot after the hit took `dealt`.
    virtual CustomInteger PassesOn(const DamageParameter& param, const CustomInteger& dealt) const { return param.Damage() - dealt; }
    // What the kill is worth to the controller.
    virtual GameController::KillWorth Worth() const { return GameController::KillWorth::Score; }
    virtual void NotifyDamage() {}

    void SetFixedParameter();
    const EnemyData* _Data() const;
    void SetBodySimulated(bool on);
    void HideBody();
    engine::Vec3 BodyPosition() const;
    static void Die(engine::Vec3 at);
    // Removes the unit (without score) once it has been inside the play area and left it, or in
    // the dead zone. A director skips the check while it rides on its group.
    void InstallScreenWatch(bool skipWhileDivision);

private:
    // Room for the shots of a usual life, so the first hits do not grow the list one by one.
    static constexpr std::size_t kHitIdRoom = 32;
    void StepScreenWatch();

    bool _IsDivisionType = false;
    // The screen watch: whether the unit has been inside the play area since the install.
    bool _ScreenWatchInner = false;
    bool _ScreenWatchSkipDivision = false;
};

}  // namespace App
