#include "game/tutorial/TutorialView.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderable.h"

namespace App::Tutorial {

void TutorialView::Populate(engine::UIDrawContext& ctx) {
    engine::Camera* cam = _Camera.get();
    if (!cam) return;
    const engine::Vec3 cp = cam->transform()->position();
    const engine::Vec2 h = cam->halfExtents();
    const engine::Rect view{cp.x - h.x, cp.y - h.y, 2 * h.x, 2 * h.y};
    static std::vector<engine::Renderable*> visible;
    visible.clear();
    for (auto* item : engine::Renderable::All()) {
        if (!item->isActiveAndEnabled()) continue;
        const int layer = item->gameObject()->layer();
        if (layer >= 0 && layer < 32 && !(cam->cullingMask() & (1u << layer))) continue;
        const engine::Rect b = item->Bounds();
        if (b.width <= 0 || !view.Overlaps(b)) continue;
        visible.push_back(item);
    }
    std::stable_sort(visible.begin(), visible.end(), [](engine::Renderable* a, engine::Renderable* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->enableSerial() < b->enableSerial();
    });
    engine::DrawContext draw{ctx.list, *cam};
    for (auto* item : visible) item->Emit(draw);
}

}  // namespace App::Tutorial
