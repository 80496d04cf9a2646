#pragma once
#include <vector>

#include "engine/tween/Tween.h"
#include "game/weapon/UnitWeaponSpBase.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace App {

// Second special: a short flash, then ShotNum volleys, one shell per direction, from the world's
// centre line at the craft's height. The gauge holds while it runs.
class UnitWeaponSp2 : public UnitWeaponSpBase {
public:
    static constexpr float FlashSec = 0.1f;  // up, then down again

    std::vector<Vec3> ShotDirection{{0.f, 1.f, 0.f}, {0.f, -1.f, 0.f}};
    engine::Ref<engine::Canvas> _Canvas;
    engine::Ref<engine::CanvasGroup> _CanvasGroup;

protected:
    SoundManager::Se ShotSe() const override { return SoundManager::Se::Special2; }
    void Setup() override;
    void Shot(std::function<void()> cbFinished) override;

private:
    void Volley();
    int num = 0;
    int count = 0;
    std::function<void()> finished;
    engine::TweenHandle flash;
};

}  // namespace App
