#pragma once
#include "engine/tween/Tween.h"
#include "game/weapon/UnitWeaponSpBase.h"

namespace engine {
class Material;
}

namespace App {

// Third special: one FullScreen shell whose body is blown up to cover the screen, with a scrolling
// texture, for the shell's life.
class UnitWeaponSp3 : public UnitWeaponSpBase {
public:
    static constexpr float _FadeInSec = 0.7f;
    static constexpr float _FadeOutSec = 0.2f;
    static constexpr float ScrollSpeed = 5.f;  // texture offset per second

    // The scale at which a box of `size` covers the visible screen around the origin.
    static Vec2 CoverScale(Vec2 size);

protected:
    SoundManager::Se ShotSe() const override { return SoundManager::Se::Special3; }
    void Setup() override;
    void Shot(std::function<void()> cbFinished) override;
};

}  // namespace App
