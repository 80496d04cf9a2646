#pragma once
#include <functional>
#include <memory>

#include "engine/assets/Refs.h"
#include "engine/rx/Disposable.h"
#include "game/action/ActionBase.h"
#include "game/pool/IPooler.h"

namespace engine {
class SpriteRenderer;
}

namespace App {

// Common lifecycle of every pooled unit: linked to the game status, a fresh id and draw order at
// each activation, handed back through the completion callback when done.
class UnitBase : public Utility::ActionBase, public Utility::IPooler {
public:
    void Start() override;
    void Activation(std::function<void()> actFinished) override;
    void Invalidation() override;

    int Id() const { return _Id; }
    bool IsCallStart() const { return _IsCallStart; }

    // Authored data asset (for the player a DataPlayer).
    std::shared_ptr<const engine::DataAsset> _Asset;
    engine::Ref<engine::SpriteRenderer> _SpriteMain;

protected:
    virtual void Activated();
    virtual bool CheckSortingOrder(engine::SpriteRenderer* sprite) { return sprite != nullptr; }
    virtual void Setup() = 0;
    virtual void PreInvalidation() {}

    std::function<void()> _ActionInit;
    std::function<void()> _ActionPlay;
    std::function<void()> _ActionGameOver;
    int _Id = 0;
    std::function<void()> _Finished;
    bool _IsCallStart = false;
};

}  // namespace App
