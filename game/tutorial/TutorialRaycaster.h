#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class GameObject;
}

namespace App::Tutorial {

// Sits on a cut-out of the tutorial: every pointer event that lands on the cut-out is executed
// again, with the same event data, on the highlighted button's object. So a tap inside the hole
// presses the button while the blocker around it swallows taps elsewhere.
class TutorialRaycaster : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerClickHandler,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler,
                          public engine::ISelectHandler,
                          public engine::IDeselectHandler,
                          public engine::ISubmitHandler {
public:
    engine::Ref<engine::GameObject> TargetButton;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnSelect(engine::BaseEventData& e) override;
    void OnDeselect(engine::BaseEventData& e) override;
    void OnSubmit(engine::BaseEventData& e) override;
};

}  // namespace App::Tutorial
