#pragma once
#include "engine/assets/Refs.h"
#include "engine/core/Component.h"

namespace App {

// Pool size of an enemy template.
class PoolSetter : public engine::Component {
public:
    bool IsBehaviour() const override { return false; }
    int Num() const { return _Num; }

    // `_Num` of the PoolSetter authored on a template file (10 when it has none).
    static int NumOf(const engine::TemplateRef& tmpl);

    int _Num = 10;
};

}  // namespace App
