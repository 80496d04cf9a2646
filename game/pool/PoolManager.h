#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Refs.h"
#include "engine/core/Component.h"
#include "engine/rx/Rx.h"
#include "game/pool/Pooler.h"

namespace App {

// Registry of the enemy (or enemy-shell) pools on a pool container, one per template name.
// Every pool is thrown away when the stage changes. Its clones are prepared as they are built:
// an enemy or enemy shell only removes itself on a status change, so it may listen from then on.
class PoolManager : public engine::Component {
public:
    bool IsBehaviour() const override { return true; }

    std::shared_ptr<Utility::Pooler> Setup(engine::GameObject* go, int num);
    std::shared_ptr<Utility::Pooler> Setup(const engine::TemplateRef& tmpl, int num);

    // The manager of the container tagged `tag` ("Pooler/Enemy", "Pooler/ShellEnemy"), or null.
    static PoolManager* Find(std::string_view tag);

    // Sets up a pool for each template path and fills it to its count of clones.
    void Prebuild(const std::map<std::string, int>& sizes);

    void DestroyAll();
    std::size_t PoolCount() const { return _Pooler.size(); }

    // Also builds the stage's pools (see StagePools) in the first Update after each Init, while
    // the start prompt is up.
    void Start() override;
    void Update() override;
    // Throws every pool away whenever `stageIndex` publishes a stage other than the current one.
    void ObserveStageIndex(const engine::IReadOnlyReactiveProperty<int>& stageIndex);

    std::map<std::string, std::shared_ptr<Utility::Pooler>> _Pooler;

private:
    void PrebuildStage();

    int _StageIndex = -1;
    bool _PrebuildPending = false;
};

}  // namespace App
