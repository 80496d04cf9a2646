#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Refs.h"
#include "engine/core/GameObject.h"
#include "game/pool/IPooler.h"

namespace Utility {

// Last-in-first-out stack of inactive clones of one template object.
class Pooler : public std::enable_shared_from_this<Pooler> {
public:
    // With `prepare`, each clone's pooled unit is prepared as it is built (IPooler::Prepare).
    Pooler(engine::GameObject* original, engine::Transform* parent, int num, bool prepare = false);
    // Clones built from a template file instead of a live object.
    Pooler(const engine::TemplateRef& original, engine::Transform* parent, int num, bool prepare = false);

    // An active clone: the last one freed, or a new one unless `noCreate` (then null when empty).
    engine::GameObject* Get(bool noCreate = false);
    // Back to the stack (inactive, under the pool's parent); destroyed when the pool is gone.
    void Free(engine::GameObject* go);
    // Builds idle clones until `total` have been made (ahead of play, so Get need not build).
    void Prefill(int total);
    // Destroys the idle clones; clones still out are destroyed when they are freed.
    void Destroy();
    // What hands `go` back: Free while this pool lives, else Destroy (the pool is held weakly).
    HandBackFn HandBack(engine::GameObject* go);

    bool IsDestroyed() const { return !_Stack.has_value(); }
    int IdleCount() const { return _Stack ? int(_Stack->size()) : 0; }
    // The idle clone the next Get hands out, or null; it stays in the pool.
    engine::GameObject* Next() const { return _Stack && !_Stack->empty() ? _Stack->back().get() : nullptr; }
    int CreatedCount() const { return _Created; }

private:
    engine::GameObject* Create();

    std::optional<std::vector<engine::Ref<engine::GameObject>>> _Stack;
    engine::Ref<engine::Transform> _Parent;
    engine::Ref<engine::GameObject> _Original;
    engine::TemplateRef _OriginalTemplate;
    int _Created = 0;
    bool _Prepare = false;
};

}  // namespace Utility
