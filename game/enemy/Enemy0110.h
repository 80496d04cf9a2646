#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/base/ActionBase.h"
#include "game/action/IAction.h"
#include "game/numbers/CustomInteger.h"
#include "game/tables/IDeliveryDamage.h"

namespace engine {
class Rigidbody2D;
}

namespace App {

// A destructible boss part with vitality and score of its own (fractions of the boss's full
// vitality). Destroyed, it fades out, waits `_RespawnSec` and grows back from `_Body`; the boss's
// own vitality is never touched.
class Enemy0110 : public Utility::ActionBase, public Action::IActionEnemy, public IDeliveryDamage {
public:
    void Awake() override;
    void StartAction() override;
    void FinishAction() override;
    CustomInteger OnDamage(const DamageParameter& param) override;

    bool IsDestroyed() const { return !_Vitality || *_Vitality <= 0; }

    engine::Ref<engine::Transform> _Body;
    float _VitalityRate = 1.0f;
    float _ScoreRate = 1.0f;
    float _RespawnSec = 0.0f;
    float _FadeSec = 0.3f;
    float _RespawnStartScale = 0.1f;
    engine::Rigidbody2D* _Rigid = nullptr;
    engine::Vec2 _DefaultPos{};
    engine::Vec3 _DefaultScale{1.0f, 1.0f, 1.0f};
    std::optional<CustomInteger> _Vitality;
    CustomInteger _Score{0};
    std::vector<int> _HitIDs;
    int _TweenId = -1;

private:
    void Destroy();
    void Return();
    void SetAlpha(float a);
    static int NewTweenId();
};

}  // namespace App
