#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Refs.h"
#include "engine/core/BlockPool.h"
#include "game/enemy/UnitEnemyDirector.h"
#include "game/pool/Pooler.h"

namespace App {
namespace Action {
class ActionGenerator;
}

// A director carrying member enemies on its "Set" points; hit (or killed) it releases them as
// independent enemies along the division movement.
class UnitEnemyGroup : public UnitEnemyDirector {
public:
    enum class DivisionStartType { OneHit = 0, Death = 1 };

    int _DivisionDataNo = 0;
    engine::TemplateRef _EnemyTemplate;
    DivisionStartType _DivisionStartType = DivisionStartType::OneHit;
    bool _IsBackward = false;
    // In block-pool memory: the list is handed over whole when the members go, and made again at
    // the next activation.
    std::vector<engine::Ref<engine::GameObject>, engine::BlockPoolAllocator<engine::Ref<engine::GameObject>>> _ListEnemy;
    Action::ActionGenerator* _DivisionAction = nullptr;
    bool _IsGameOver = false;

    // Releases the carried members.
    void ActionDivision();

protected:
    void Setup() override;
    void Activated() override;
    void PreInvalidation() override;
    void NotifyDamage() override;

private:
    void InvalidateMembers();
    engine::Ref<engine::Component> _DivisionActionRef;
};

}  // namespace App
