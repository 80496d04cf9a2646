/*
 * Paints a background quad, then renders the preview camera's view into the same draw list,
 * clipped to this element. Without a camera, or while the preview is inactive, only the background
 * is drawn.
 */
#include "game/view/PreviewView.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "game/weapon/Preview.h"

namespace App::View {

namespace {
// Size of the screen space that screenRect is measured in; the camera rectangle is a fraction of
// it, so a 540 wide window becomes 0.5.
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
    // Static to keep its storage between frames; its contents matter only within one call.
    static std::vector<engine::Renderable*> visible;
    engine::Renderer::CollectVisible(*cam, visible, false);
    // The clip counts y from the opposite edge: a window from 600 to 1000 starts at 1920 - 1000 =
    // 920.
    ctx.list.PushClip({r.x, kRefH - r.yMax(), r.width, r.height});
    engine::DrawContext draw{ctx.list, *cam};
    // Marks where the camera's vertices begin, since the background already has ctx.alpha in its
    // colour and must not be faded twice.
    const std::size_t first = ctx.list.vertices.size();
    for (auto* item : visible) item->Emit(draw);
    ctx.list.ScaleAlpha(first, ctx.alpha);  // fades with its screen
    ctx.list.PopClip();
}

}  // namespace App::View
