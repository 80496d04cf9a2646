/*
 * Collects the renderables that `_Camera` sees and has each emit itself into the canvas's own draw
 * list; without a camera it adds nothing.
 */
#include "game/tutorial/TutorialView.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"

namespace App::Tutorial {

void TutorialView::Populate(engine::UIDrawContext& ctx) {
    engine::Camera* cam = _Camera.get();
    if (!cam) return;
    // One buffer serves all instances, so this must not run on two threads at once.
    static std::vector<engine::Renderable*> visible;
    engine::Renderer::CollectVisible(*cam, visible, false);
    engine::DrawContext draw{ctx.list, *cam};
    for (auto* item : visible) item->Emit(draw);
}

}  // namespace App::Tutorial
