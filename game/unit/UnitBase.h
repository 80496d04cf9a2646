#pragma once
#include <functional>
#include <memory>

#include "engine/assets/Refs.h"
#include "game/base/ActionBase.h"
#include "game/pool/IPooler.h"

namespace engine {
class SpriteRenderer;
}

namespace App {

// Lifecycle of every pooled unit: activated with a release callback, invalidated when done.
class UnitBase : public Utility::ActionBase, public Utility::IPooler {
public:
    void Activation(Utility::HandBackFn actFinished) override;
    bool Reactivation() override;
    void Invalidation() override;
    // Subscribes to the play status now rather than at the first start.
    void Prepare(Utility::HandBackFn handBack) override;
    void Start() override;

    std::shared_ptr<const engine::DataAsset> _Asset;
    std::function<void()> _ActionInit, _ActionPlay, _ActionGameOver;
    int _Id = 0;
    Utility::HandBackFn _Finished;
    Utility::HandBackFn _LastFinished;  // the last hand-back called, kept for Reactivation
    bool _IsCallStart = false;
    engine::Ref<engine::SpriteRenderer> _SpriteMain;

protected:
    virtual void Activated();
    virtual bool CheckSortingOrder(engine::SpriteRenderer* sprite) { return sprite != nullptr; }
    virtual void Setup() = 0;
    virtual void PreInvalidation() {}

private:
    void SubscribeStatus();
    bool _IsStatusSubscribed = false;
};

}  // namespace App
