#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace App::View {

// The special gauge in percent, rounded up; centred (anchored x 0) while full.
class WeaponGaugeText : public engine::Component {
public:
    void Start() override;
    engine::Ref<engine::Text> _Text;

    // ceil(value x 100) as text.
    static std::string Percent(float value);

private:
    float startX = 0.f;
};

}  // namespace App::View
