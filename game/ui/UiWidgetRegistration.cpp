// The game's side of the UI widgets: animators on UI objects. The widgets' own template fields are
// registered by the engine (engine/ui/UiRegistration.cpp).
#include <string>

#include "engine/assets/PropertyField.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace App {

void RegisterUiAnimator() {
    using namespace engine;

    static bool alphaHandlers = false;
    if (!alphaHandlers) {
        alphaHandlers = true;
        // Animator alpha tracks on UI objects: the canvas group if any, else the graphic.
        Animator::AddAlphaHandler([](GameObject& go, float a) {
            if (auto* g = go.GetComponent<CanvasGroup>()) {
                g->SetAlpha(a);
                return true;
            }
            if (auto* g = go.GetComponent<Graphic>()) {
                g->SetAlpha(a);
                return true;
            }
            return false;
        });
    }

    auto animator = Registry::Register<Animator>("Animator");
    // An animator controller file under assets/ ("anim/StartText" -> assets/anim/StartText.json).
    animator.Custom("_Controller", [](Animator& a, const Json& j, ReadContext& ctx) {
        if (!j.is_string()) return ctx.Error("expected an animator controller path");
        std::string error;
        auto c = AnimatorController::FromJsonFile(Resources::Root() + "/" + j.get<std::string>() + ".json", error);
        if (!c) return ctx.Error(error);
        a.SetController(c);
        return true;
    });
    PropertyField<bool>(animator, "_KeepStateOnDisable", [](Animator& a, bool v) { a.keepAnimatorStateOnDisable = v; });
}

}  // namespace App
