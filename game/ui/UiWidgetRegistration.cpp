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
    // An animator controller under assets/anim/ ("StartText", or "anim/StartText" -> assets/anim/StartText.json).
    animator.Custom("_Controller", [](Animator& a, const Json& j, ReadContext& ctx) {
        std::string path;
        if (!Registry::Read(path, j, ctx)) return false;
        if (path.rfind("anim/", 0) == 0) path.erase(0, 5);
        const TypeInfo* info = Registry::Find(typeid(AnimatorController));
        if (!info) return ctx.Error("animator controllers are not registered");
        auto c = detail::LoadDataForField(*info, path, ctx);
        if (!c) return false;
        a.SetController(std::static_pointer_cast<const AnimatorController>(c));
        return true;
    });
    PropertyField<bool>(animator, "_KeepStateOnDisable", [](Animator& a, bool v) { a.keepAnimatorStateOnDisable = v; });
}

}  // namespace App
