#pragma once
#include "engine/core/Object.h"
#include "game/base/ActionBase.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine

namespace Core::UI {

// Greys an image on a button's child out while the button (or the canvas group) is not
// interactable.
class ButtonChildImage : public Utility::ActionBase {
public:
    void Awake() override;
    void Start() override;

    float DisableAlpha = -1.f;  // < 0: the button's own disabled colour alpha
    engine::Ref<engine::CanvasGroup> _CanvasGroup;
    engine::Ref<engine::Button> _Button;
    engine::Ref<engine::Image> _Image;

private:
    bool Interactable() const;
    void ApplyDisabled();
    void StepEnabled();
    void StepDisabled();
};

}  // namespace Core::UI
