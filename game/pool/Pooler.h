#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace Utility {

// A pool of inactive clones of one template object. Get activates a clone, Free puts it back.
class Pooler {
public:
    // `num` clones of `original`, attached under `parent` and deactivated.
    Pooler(engine::GameObject* original, engine::Transform* parent, int num);
    // Clones the template file `templatePath` (when the template object itself does not exist).
    Pooler(const std::string& templatePath, engine::Transform* parent, int num);
    // Clones made by `factory` (objects built in code).
    Pooler(std::function<engine::GameObject*(engine::Transform* parent)> factory, engine::Transform* parent, int num);

    // An idle clone (activated); when none is left: null with `noCreate`, else a new clone.
    engine::GameObject* Get(bool noCreate);
    void Free(engine::GameObject* go);
    // Destroys the idle clones; clones still out are destroyed when freed.
    void Destroy();

    bool IsDestroyed() const { return !_Stack.has_value(); }
    std::size_t IdleCount() const { return _Stack ? _Stack->size() : 0; }

private:
    engine::GameObject* Create();

    std::optional<std::vector<engine::Ref<engine::GameObject>>> _Stack{std::in_place};
    engine::Ref<engine::Transform> _Parent;
    engine::Ref<engine::GameObject> _Original;
    std::string _TemplatePath;
    std::function<engine::GameObject*(engine::Transform*)> _Factory;
};

}  // namespace Utility
