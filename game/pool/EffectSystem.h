#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Refs.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/pool/Pooler.h"

namespace Core::Effect {

// Pools of self-ending effects, one per effect kind; a kind whose clones all play drops new ones.
// The pools are made at Start and filled in the first Update (after the other objects' first
// frame), or by the first Activate if that comes sooner.
class EffectSystem : public engine::Component {
public:
    struct PoolData {
        engine::TemplateRef Template;
        int Num = 1;
    };

    // The effect system of the open scenes (remembered until it is destroyed), or null.
    static EffectSystem* Instance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Activate(int type, engine::Vec3 wpos, engine::Transform* parent);

    std::vector<PoolData> _Templates;
    std::vector<std::shared_ptr<Utility::Pooler>> _Pooler;

private:
    void Fill();
    bool filled_ = false;
};

}  // namespace Core::Effect
