/*
 * Turns the scene into one draw list per frame and hands it to the back-end. Install hooks
 * RenderFrame into the frame loop; it has BuildFrame refill the shared list, camera by camera and
 * then overlay by overlay, presents the result and serves a pending screenshot. RenderCamera goes
 * through the same DrawCamera and CollectVisible but fills a list of its own, so the frame's list
 * stays untouched. The state is one static RendererState, used without locking.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

struct RendererState {
    std::shared_ptr<RenderBackend> backend;
    std::map<int, std::pair<int, std::function<void(DrawList&)>>> overlays;  // id -> (order, fn)
    int nextId = 1;
    DrawList list;
    // Scratch for CollectVisible, kept to reuse its memory; BuildFrame and RenderCamera both
    // overwrite it.
    std::vector<Renderable*> visible;
    std::string shotPath;
    // Negative: the next presented frame will do.
    std::int64_t shotFrame = -1;
    bool shotPending = false;
    std::function<void(const std::string&, bool)> shotListener;
    bool installed = false;
};

RendererState& R() {
    static RendererState s;
    return s;
}

void FillRect(DrawList& list, Rect px, Color c) {
    // px in reference pixels, bottom-left origin.
    float top = kReferenceHeight - px.yMax(), bottom = kReferenceHeight - px.y;
    Vec2 p[4] = {{px.x, top}, {px.xMax(), top}, {px.xMax(), bottom}, {px.x, bottom}};
    auto white = SpriteLibrary::White();
    Texture* tex = white ? white->texture.get() : nullptr;
    // All four corners get the same texel, so no edge of the texture can show: on the 8 pixel wide
    // white texture u is 4 / 8 = 0.5, the centre.
    float u = tex ? 4.f / float(tex->width()) : 0.f;
    Vec2 uv[4] = {{u, u}, {u, u}, {u, u}, {u, u}};
    list.Quad(tex, p, uv, c);
}

// The camera's culled, sorted renderables into `list` (reference pixels, top-left origin).
void DrawCamera(DrawList& list, const Camera& cam, std::vector<Renderable*>& visible, bool fillBackground) {
    if (fillBackground && cam.clearsBackground()) FillRect(list, cam.pixelRect(), cam.backgroundColor());
    Renderer::CollectVisible(cam, visible);
    Rect px = cam.pixelRect();
    // A viewport that fills the reference picture needs no clip.
    bool clip = px.width < kReferenceWidth || px.height < kReferenceHeight;
    if (clip) list.PushClip({px.x, kReferenceHeight - px.yMax(), px.width, px.height});
    DrawContext ctx{list, cam};
    for (auto* r : visible) r->Emit(ctx);
    if (clip) list.PopClip();
}

}  // namespace

void Renderer::CollectVisible(const Camera& cam, std::vector<Renderable*>& out, bool keepUnbounded) {
    const Vec3 cp = cam.transform()->position();
    const Vec2 h = cam.halfExtents();
    // Camera position is the centre of the view, so the rect starts half an extent to the left and
    // below.
    const Rect view{cp.x - h.x, cp.y - h.y, 2 * h.x, 2 * h.y};
    out.clear();
    for (auto* r : Renderable::All()) {
        if (!r->isActiveAndEnabled()) continue;
        const int layer = r->gameObject()->layer();
        // Layers outside 0 to 31 have no bit in the mask: they skip the test, which also keeps the
        // shift in range.
        if (layer >= 0 && layer < 32 && !(cam.cullingMask() & (1u << layer))) continue;
        const Rect b = r->Bounds();
        // Zero width stands for "no bounds", so such a renderable is kept or dropped by the flag
        // and is not compared with the view.
        if (b.width > 0 ? !view.Overlaps(b) : !keepUnbounded) continue;
        out.push_back(r);
    }
    std::stable_sort(out.begin(), out.end(), [](Renderable* a, Renderable* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        const float za = a->transform()->position().z, zb = b->transform()->position().z;
        if (za != zb) return za > zb;
        return a->enableSerial() < b->enableSerial();
    });
}

void Renderer::SetBackend(std::shared_ptr<RenderBackend> backend) { R().backend = std::move(backend); }
RenderBackend* Renderer::backend() { return R().backend.get(); }

int Renderer::AddOverlayDrawer(std::function<void(DrawList&)> fn, int order) {
    int id = R().nextId++;
    // Ids count up and are not reused, so an old id cannot remove a newer drawer.
    R().overlays[id] = {order, std::move(fn)};
    return id;
}

void Renderer::RemoveOverlayDrawer(int id) { R().overlays.erase(id); }

const DrawList& Renderer::BuildFrame() {
    auto& s = R();
    s.list.Clear();
    auto cameras = Camera::AllCameras();
    for (auto* cam : cameras) DrawCamera(s.list, *cam, s.visible, true);
    // Points at the functions inside the map to avoid copying them; the entries must stay in place
    // until the loop below ends. The map yields ascending ids and the sort is stable, so equal
    // orders run in the order they were added: ids 1, 2, 3 with orders 5, 0, 5 run as 2, 1, 3.
    std::vector<std::pair<int, std::function<void(DrawList&)>*>> ov;
    for (auto& [id, e] : s.overlays) ov.push_back({e.first, &e.second});
    std::stable_sort(ov.begin(), ov.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [order, fn] : ov) (*fn)(s.list);
    return s.list;
}

void Renderer::RenderFrame() {
    auto& s = R();
    if (!s.backend) return;
    BuildFrame();
    s.backend->Present(s.list, Color::Black());
    // At or after the requested frame, so a frame number already passed is served by the next
    // present.
    if (s.shotPending && (s.shotFrame < 0 || Time::frameCount() >= s.shotFrame)) {
        // Cleared before the listener runs, so a request made inside it stays pending.
        s.shotPending = false;
        bool ok = s.backend->SaveScreenshot(s.shotPath);
        if (ok) std::fprintf(stderr, "engine: screenshot written to %s\n", s.shotPath.c_str());
        else std::fprintf(stderr, "engine: screenshot %s could not be written\n", s.shotPath.c_str());
        if (s.shotListener) s.shotListener(s.shotPath, ok);
    }
}

bool Renderer::RenderCamera(Camera& camera, RenderTarget& target) {
    auto& s = R();
    Bitmap& out = target.mutablePixels();
    // The largest rect of the target's aspect inside the reference picture, at its bottom-left.
    float scale = std::min(kReferenceWidth / float(out.width), kReferenceHeight / float(out.height));
    float w = float(out.width) * scale, h = float(out.height) * scale;
    Rect saved = camera.rect();
    // The viewport is swapped just while the list is built, since culling and Emit read it from
    // the camera.
    camera.SetRect({0.f, 0.f, w / kReferenceWidth, h / kReferenceHeight});
    DrawList list;
    // No background quad here: the clear colour below does that job.
    DrawCamera(list, camera, s.visible, false);
    camera.SetRect(saved);
    // Reference pixels (top-left origin) -> target pixels.
    float top = kReferenceHeight - h;
    for (auto& v : list.vertices) {
        v.x /= scale;
        v.y = (v.y - top) / scale;
    }
    for (auto& b : list.batches)
        if (b.clip.width >= 0) b.clip = {b.clip.x / scale, (b.clip.y - top) / scale, b.clip.width / scale, b.clip.height / scale};
    Color clear = camera.clearsBackground() ? camera.backgroundColor() : Color::Clear();
    if (s.backend) return s.backend->RenderToBitmap(list, clear, out);
    RasterizeDrawList(list, clear, out);
    return true;
}

// There is one request slot: a second call before the first is served replaces it.
void Renderer::RequestScreenshot(const std::string& path, std::int64_t frame) {
    auto& s = R();
    s.shotPath = path;
    s.shotFrame = frame;
    s.shotPending = true;
}

bool Renderer::ScreenshotPending() { return R().shotPending; }
void Renderer::SetScreenshotListener(std::function<void(const std::string&, bool)> fn) { R().shotListener = std::move(fn); }

void Renderer::Install() {
    auto& s = R();
    if (s.installed) return;
    s.installed = true;
    FrameLoop::AddHook(FramePhase::Render, [] { RenderFrame(); }, 0);
}

// Back-end, overlays, listener and the installed flag survive; the frame hook is still registered,
// so clearing the flag would let Install add a second one.
void Renderer::Reset() {
    auto& s = R();
    s.shotPending = false;
    s.list.Clear();
}

}  // namespace engine
