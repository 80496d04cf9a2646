#pragma once
#include <memory>

#include "game/unit/UnitBase.h"
#include "game/pool/Pooler.h"
#include "game/tables/IDeliveryWeaponParameter.h"
#include "game/weapon/IPreviewWeapon.h"
#include "game/tables/ShellParameter.h"

namespace App {

struct BarrelData;

// A weapon object under the craft: its own shell pool and the weapon being fired.
class UnitWeaponBase : public UnitBase, public IDeliveryWeaponParameter, public IPreviewWeapon {
public:
    void OnDestroy() override;

    void SetDelivaryWeaponParameter(WeaponParameterPtr param) override { _WeaponParam = std::move(param); }
    void OnPreview(int weaponNo) override;

    const WeaponParameterPtr& WeaponParam() const { return _WeaponParam; }
    // The equipment slot whose shot voice this weapon plays; -1 (the default, e.g. the preview): silent.
    void SetShotVoice(int slot) { _ShotVoice = slot; }
    int ShotVoice() const { return _ShotVoice; }
    const std::shared_ptr<Utility::Pooler>& Pooleres() const { return _Pooleres; }

    // Direction of a barrel: angle 0 points up, positive angles turn clockwise toward +x.
    static Vec3 BarrelDirection(float angleDegrees);
    // The orders of one shell fired from `barrel`.
    ShellParameterPtr MakeShellParameter(const BarrelData& barrel) const;
    // The same written into `p` (a pooled shell's own orders, used again).
    void FillShellParameter(ShellParameter& p, const BarrelData& barrel) const;
    // The shell pool container ("Pooler/Shell"), or null.
    static engine::Transform* ShellContainer();

protected:
    void Setup() override;
    virtual void SetupPooler();
    // The orders for a shell just taken from the pool: its previous ones rewritten, or new ones.
    ShellParameterPtr ReuseShellParameter(engine::GameObject* shell, const BarrelData& barrel) const;
    // Hands `param` to every shell-parameter receiver of the shell object.
    static void Deliver(engine::GameObject* shell, const ShellParameterPtr& param);
    // When the shell's pooled unit ends, it goes back to this weapon's pool (or is destroyed once
    // the pool is gone) at unit scale.
    void ReturnToPoolWhenDone(engine::GameObject* shell) const;

    // Plays the slot's shot voice (or `beam` for a beam weapon), when this weapon has a voice.
    void PlayShotSe(bool beam = false) const;

    std::shared_ptr<Utility::Pooler> _Pooleres;
    WeaponParameterPtr _WeaponParam;
    int _ShotVoice = -1;
};

}  // namespace App
