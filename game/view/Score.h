#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}  // namespace engine

namespace App::View {

// Number labels: each non-empty value with its unit word.
class Score : public engine::Component {
public:
    void Start() override;
    engine::Ref<engine::Text> _Text;
};

}  // namespace App::View
