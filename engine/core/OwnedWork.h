#pragma once

namespace engine {

// Work a component owns that ends with it: deactivating the object or destroying the component
// stops it. The routine module keeps a component's routines behind this (engine/task).
class OwnedWork {
public:
    virtual ~OwnedWork() = default;
    virtual void StopAll() = 0;
};

}  // namespace engine
