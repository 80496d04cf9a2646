#include "game/view/PreviewView.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "game/weapon/Preview.h"

namespace App::View {

namespace {
constexpr float kRefW = 1080.f;
constexpr float kRefH = 1920.f;
}  // namespace

void PreviewView::Populate(engine::UIDrawContext& ctx) {
    engine::RectTransform* rt = rectTransform();
    if (!rt) return;
    const engine::Rect r = rt->screenRect();
    auto* preview = engine::FindObjectOfType<Preview>();
    engine::Camera* cam = preview ? preview->_CameraPreview.get() : nullptr;
    // Background.
    const engine::Color bg = cam ? cam->backgroundColor() : color();
    if (auto white = engine::SpriteLibrary::White(); white && white->texture)
        ctx.Rect(white->texture.get(), rt->localToWorld(), rt->rect(), {0, 0, 1, 1}, {bg.r, bg.g, bg.b, bg.a * ctx.alpha});
    if (!cam || !preview->IsActive()) return;
    // The camera draws into this window.
    cam->SetRect({r.x / kRefW, r.y / kRefH, r.width / kRefW, r.height / kRefH});
    const engine::Vec3 cp = cam->transform()->position();
    const engine::Vec2 h = cam->halfExtents();
    const engine::Rect view{cp.x - h.x, cp.y - h.y, 2 * h.x, 2 * h.y};
    std::vector<engine::Renderable*> visible;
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
        const float za = a->transform()->position().z, zb = b->transform()->position().z;
        if (za != zb) return za > zb;
        return a->enableSerial() < b->enableSerial();
    });
    ctx.list.PushClip({r.x, kRefH - r.yMax(), r.width, r.height});
    engine::DrawContext draw{ctx.list, *cam};
    for (auto* item : visible) item->Emit(draw);
    ctx.list.PopClip();
}

}  // namespace App::View
