#pragma once
#include "engine/core/Component.h"

namespace App {

// An id source.
class IID {
public:
    virtual ~IID() = default;
    virtual int GetID() = 0;
};

// The scene's id counter (on the game controller's object): reset at every Init, so the first id
// of a play is 1.
class IdentificationManager : public engine::Component, public IID {
public:
    int Id = 0;
    int GetID() override { return ++Id; }
    void Start() override;
};

}  // namespace App
