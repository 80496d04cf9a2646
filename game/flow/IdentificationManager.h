#pragma once
#include "engine/core/Component.h"

namespace App {

// A source of ids.
class IID {
public:
    virtual ~IID() = default;
    virtual int GetID() = 0;
};

// The scene's id counter, on the game controller's object: 1, 2, 3 ... after each Init.
class IdentificationManager : public engine::Component, public IID {
public:
    int Id = 0;

    void Start() override;
    int GetID() override { return ++Id; }
};

}  // namespace App
