#pragma once
#include <memory>

#include "engine/assets/Refs.h"
#include "engine/core/BlockPool.h"
#include "game/action/ActionOrder.h"
#include "game/action/GeneratorData.h"
#include "game/pool/Pooler.h"

namespace App::Action {

// Spawns enemies from a pool by a placement pattern and a timing pattern, gives them their
// movement and shooters, and takes them back when they are done.
class Generator : public ActionOrder {
public:
    enum class GeneratorType { Point = 0, Circle = 1, Zone = 2, Radial = 3 };
    enum class PatternType { Once = 0, Infinity = 1, Loop = 2, Evenly = 3, Limit = 4 };

    // Also stops for good at game over.
    void Start() override;

    // Enemies of this generator now in play.
    int AliveCount() const { return *_Alive; }

    engine::TemplateRef _EnemyTemplate;
    GeneratorType _GeneratorType = GeneratorType::Point;
    PatternType _PatternType = PatternType::Once;
    int _Num = 0;
    float _Interval = 1.0f;
    bool _IsRandom = false;
    float _AngleRange = 0.0f;
    std::shared_ptr<GeneratorPointData> _GeneratorPointData = engine::MakePooled<GeneratorPointData>();
    std::shared_ptr<GeneratorCircleData> _GeneratorCircleData = engine::MakePooled<GeneratorCircleData>();
    std::shared_ptr<GeneratorZoneData> _GeneratorZoneData = engine::MakePooled<GeneratorZoneData>();
    std::shared_ptr<GeneratorRadialData> _GeneratorRadialData = engine::MakePooled<GeneratorRadialData>();
    std::shared_ptr<Utility::Pooler> _Pooler;
    engine::Ref<engine::GameObject> _Shooteres;

protected:
    void StartAction() override;

private:
    void Setup();
    void Spawn();
    void Volley();
    bool _IsSetup = false;
    int _Index = 0;
    int _Loop = 0;
    float _Turn = 0.0f;
    std::shared_ptr<int> _Alive = engine::MakePooled<int>(0);
};

}  // namespace App::Action
