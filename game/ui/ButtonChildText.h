#pragma once
#include "engine/core/Object.h"
#include "game/base/ActionBase.h"

namespace engine {
class Button;
class CanvasGroup;
class Outline;
class Text;
}  // namespace engine

namespace Core::UI {

// Fades a button's label (and drops its outline) while the button is not interactable.
class ButtonChildText : public Utility::ActionBase {
public:
    void Start() override;

    engine::Ref<engine::CanvasGroup> _CanvasGroup;
    engine::Ref<engine::Button> _Button;
    engine::Ref<engine::Text> _Text;
    engine::Ref<engine::Outline> _Outline;

private:
    bool Interactable() const;
    void ApplyDisabled();
    void StepEnabled();
    void StepDisabled();
};

}  // namespace Core::UI
