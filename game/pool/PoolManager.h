#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Refs.h"
#include "engine/core/Component.h"
#include "engine/rx/Rx.h"
#include "game/pool/Pooler.h"

namespace App {

// Registry of the enemy (or enemy-shell) pools on a pool container, one per template name.
// Every pool is thrown away when the stage changes.
class PoolManager : public engine::Component {
public:
    bool IsBehaviour() const override { return true; }

    std::shared_ptr<Utility::Pooler> Setup(engine::GameObject* go, int num);
    std::shared_ptr<Utility::Pooler> Setup(const engine::TemplateRef& tmpl, int num);

    // The manager of the container tagged `tag` ("Pooler/Enemy", "Pooler/ShellEnemy"), or null.
    static PoolManager* Find(const std::string& tag);

    void DestroyAll();
    std::size_t PoolCount() const { return _Pooler.size(); }

    void Start() override;
    // Throws every pool away whenever `stageIndex` publishes a stage other than the current one.
    void ObserveStageIndex(const engine::IReadOnlyReactiveProperty<int>& stageIndex);

    std::map<std::string, std::shared_ptr<Utility::Pooler>> _Pooler;

private:
    int _StageIndex = -1;
};

}  // namespace App
