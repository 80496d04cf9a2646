#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace App::View {

// HUD label with the localised name of the current stage, in the current language.
class StageName : public engine::Component {
public:
    // "Text_StageName{n}" with n = v clamped to 1..7.
    static std::string GetId(int v);

    void Start() override;
    bool IsBehaviour() const override { return true; }

    engine::Ref<engine::Text> _Text;

private:
    void Show();
    std::optional<int> index_;  // the stage shown, once the stream has given one
};

}  // namespace App::View
