#pragma once

#include <memory>

#include "game/data/DataBase.h"
#include "game/data/DataShell.h"
#include "game/numbers/CustomInteger.h"

namespace engine {
class Transform;
}

namespace App {

// One shell's orders, built by the firing weapon for every shell and shared by the components
// of the shell object (a normal shell lowers Damage after each hit, and its actions see it).
class ShellParameter {
public:
    const CustomInteger& Damage() const { return _Damage; }
    void SetDamage(const CustomInteger& v) { _Damage = v; }
    const Vec3& Direction() const { return _Direction; }
    void SetDirection(const Vec3& v) { _Direction = v; }
    // The firing weapon (refraction shells aim back at it); null for specials.
    engine::Transform* Parent() const { return _Parent; }
    void SetParent(engine::Transform* v) { _Parent = v; }
    const std::shared_ptr<const ShellData>& Data() const { return _Data; }
    void SetData(std::shared_ptr<const ShellData> v) { _Data = std::move(v); }

private:
    CustomInteger _Damage;
    Vec3 _Direction;
    engine::Transform* _Parent = nullptr;
    std::shared_ptr<const ShellData> _Data;
};

using ShellParameterPtr = std::shared_ptr<ShellParameter>;

}  // namespace App
