/*
 * Keeps a registry of enabled canvases and walks the object tree under the root ones, to draw them
 * and to find which graphics lie under a point. Both walks use the same per-object component scan
 * and pass group and mask state down from parent to child, while the CanvasGroup queries climb
 * from an object towards its root. Canvases are fitted to a fixed reference rectangle before they
 * are walked, so drawing and hit testing agree on coordinates. The first canvas to be enabled
 * installs the drawer, the input hook and the reset listener.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Holds Refs rather than raw pointers, so a destroyed canvas reads as null and can be swept out.
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> v;
    return v;
}

GameObject* ParentObject(const GameObject* go) {
    Transform* p = go->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

// Scene index, then sibling indices from the root: hierarchy order.
void HierarchyKey(const GameObject* go, std::vector<int>& key) {
    key.clear();
    for (const GameObject* g = go; g; g = ParentObject(g)) key.push_back(g->transform()->GetSiblingIndex());
    const GameObject* root = go;
    while (ParentObject(root)) root = ParentObject(root);
    key.push_back(World::SceneOrder(root->scene()));
    // The loop collects from the object upwards, so the key is turned round to compare from the
    // scene down. Child 2 of root 1 in scene 0 gives 2, 1, 0 and ends as {0, 1, 2}, which sorts
    // after its parent's {0, 1}.
    std::reverse(key.begin(), key.end());
}

// The UI components of one object, found in a single pass.
struct UiParts {
    Canvas* canvas = nullptr;
    RectMask2D* mask = nullptr;
    // Fixed arrays spare an allocation per object; a fifth enabled group or graphic is ignored.
    CanvasGroup* groups[4] = {};
    int groupCount = 0;
    Graphic* graphics[4] = {};
    int graphicCount = 0;
};

void Collect(const GameObject* go, UiParts& p) {
    const auto& comps = go->components();
    for (std::size_t i = 1; i < comps.size(); ++i) {  // 0 is the transform
        auto* ub = UIBehaviour::Of(comps[i].get());
        // The component's own flag is enough here, because both walks return on inactive objects
        // before they collect.
        if (!ub || ub->IsDestroyed() || !ub->enabled()) continue;
        switch (ub->uiKind()) {
            case UIBehaviour::kGraphic:
                if (p.graphicCount < 4) p.graphics[p.graphicCount++] = static_cast<Graphic*>(ub);
                break;
            case UIBehaviour::kCanvas: if (!p.canvas) p.canvas = static_cast<Canvas*>(ub); break;
            case UIBehaviour::kCanvasGroup:
                if (p.groupCount < 4) p.groups[p.groupCount++] = static_cast<CanvasGroup*>(ub);
                break;
            case UIBehaviour::kRectMask: if (!p.mask) p.mask = static_cast<RectMask2D*>(ub); break;
            default: break;
        }
    }
}

void DrawTree(GameObject* go, float alpha, UIDrawContext& ctx, bool isRoot) {
    if (!go->activeInHierarchy()) return;
    UiParts parts;
    Collect(go, parts);
    if (!isRoot && parts.canvas && parts.canvas->isRootCanvas()) return;  // draws on its own
    for (int i = 0; i < parts.groupCount; ++i) {
        CanvasGroup* g = parts.groups[i];
        // An inherited 0.5 and a group alpha of 0.5 give 0.25; with ignoreParentGroups the
        // inherited value is dropped and the result is 0.5.
        alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
    }
    if (alpha <= 0.f) return;
    for (int i = 0; i < parts.graphicCount; ++i) {
        Graphic* g = parts.graphics[i];
        // A negative width means no mask applies yet, so nothing is culled.
        if (ctx.cull.width >= 0) {
            auto* rt = g->rectTransform();
            if (rt && !rt->worldRect().Overlaps(ctx.cull)) continue;  // scrolled out of its viewport
        }
        ctx.alpha = alpha;
        g->Populate(ctx);
    }
    // Set up after the object's own graphics, so a mask clips its children and not itself.
    bool clip = parts.mask && parts.mask->rectTransform();
    Rect savedCull = ctx.cull;
    if (clip) {
        Rect w = parts.mask->rectTransform()->worldRect();
        // World rectangles have y pointing up, while clips are measured from the top: y 100 with
        // height 50 becomes kReferenceHeight - 150.
        ctx.list.PushClip({w.x, kReferenceHeight - w.yMax(), w.width, w.height});
        if (ctx.cull.width >= 0) {
            float x0 = std::max(w.x, ctx.cull.x), y0 = std::max(w.y, ctx.cull.y);
            float x1 = std::min(w.xMax(), ctx.cull.xMax()), y1 = std::min(w.yMax(), ctx.cull.yMax());
            // Nested masks cull to their overlap: x spans 0 to 100 and 60 to 200 leave 60 to 100,
            // width 40. Disjoint masks clamp to 0, since a negative width would switch culling
            // off.
            w = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
        }
        ctx.cull = w;
    }
    const auto& kids = go->transform()->children();
    for (std::size_t i = 0; i < kids.size(); ++i) DrawTree(kids[i]->gameObject(), alpha, ctx, false);
    if (clip) {
        // The list and context are shared by the whole walk, so the siblings that follow need the
        // outer clip and cull rectangle back.
        ctx.list.PopClip();
        ctx.cull = savedCull;
    }
}

// Visits objects in the same order as DrawTree. A false `blocks` does not end the descent, because
// a lower group that ignores its parents can turn it back on; `inside`, once false, stays false
// for the subtree.
void HitTree(GameObject* go, Vec2 p, bool blocks, bool inside, bool isRoot, Canvas* canvas, int& depth,
             std::vector<GraphicHit>& out) {
    if (!go->activeInHierarchy()) return;
    UiParts parts;
    Collect(go, parts);
    // Such a canvas is walked from its own place among the roots; descending here would report its
    // graphics twice.
    if (!isRoot && parts.canvas && parts.canvas->isRootCanvas()) return;
    for (int i = 0; i < parts.groupCount; ++i) {
        CanvasGroup* g = parts.groups[i];
        blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : blocks && g->blocksRaycasts();
    }
    for (int i = 0; i < parts.graphicCount; ++i) {
        Graphic* gr = parts.graphics[i];
        // Graphics that are not hit are counted too, so a larger depth means later in the walk,
        // across canvases as well.
        int d = depth++;
        if (blocks && inside && gr->raycastTarget() && gr->Raycast(p)) out.push_back({gr, canvas, d});
    }
    if (inside && parts.mask && parts.mask->rectTransform() && !parts.mask->rectTransform()->ContainsScreenPoint(p))
        inside = false;
    for (auto* k : go->transform()->children()) HitTree(k->gameObject(), p, blocks, inside, false, canvas, depth, out);
}

}  // namespace

// --- Canvas ---

float Canvas::scaleFactor() const {
    auto* s = GetComponent<CanvasScaler>();
    return s ? s->scaleFactor() : 1.f;
}

bool Canvas::isRootCanvas() const {
    if (overrideSorting_) return true;
    // A disabled or inactive ancestor does not count, so disabling an outer canvas component can
    // turn the canvases inside it into roots.
    for (GameObject* g = ParentObject(gameObject()); g; g = ParentObject(g))
        if (auto* c = g->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

// `top` is overwritten while climbing, so the outermost active canvas wins. overrideSorting is not
// consulted, and with no active canvas above the result is this one.
Canvas* Canvas::rootCanvas() const {
    Canvas* top = const_cast<Canvas*>(this);
    for (GameObject* g = ParentObject(gameObject()); g; g = ParentObject(g))
        if (auto* c = g->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) top = c;
    return top;
}

// Null when the object has a plain Transform, so callers test the result.
RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Canvas::FitToScreen() {
    auto* rt = rectTransform();
    if (!rt) return;
    // Unlike in isRootCanvas, a disabled canvas above counts too.
    for (GameObject* g = ParentObject(gameObject()); g; g = ParentObject(g))
        if (g->GetComponent<Canvas>()) return;  // laid out inside the outer canvas
    float s = scaleFactor();
    Vec2 screen{float(Platform::screenWidth()), float(Platform::screenHeight())};
    if (screen.x <= 0 || screen.y <= 0) screen = {kReferenceWidth, kReferenceHeight};
    // The pivot is centred first, because the position set last puts the pivot on the middle of
    // the reference rectangle.
    if (rt->pivot() != Vec2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    // Size times scale gives the reference rectangle: at s = 2 the canvas has half the reference
    // size at double scale. Setters run only on a difference, so repeated calls write nothing once
    // the canvas fits.
    Vec2 size{kReferenceWidth / s, kReferenceHeight / s};
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    Vec3 scale{s, s, 1.f};
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
    if (rt->localEulerAngles() != Vec3{}) rt->SetLocalEulerAngles({});
    Vec3 pos = rt->position();
    if (pos.x != kReferenceWidth * 0.5f || pos.y != kReferenceHeight * 0.5f)
        rt->SetPosition({kReferenceWidth * 0.5f, kReferenceHeight * 0.5f, pos.z});
}

void Canvas::Awake() {
    if (!rectTransform())
        std::fprintf(stderr, "engine: canvas \"%s\" has no RectTransform; it draws nothing\n", gameObject()->name().c_str());
}

void Canvas::OnEnable() {
    ui::Install();
    auto& r = Registry();
    bool present = false;
    for (auto& c : r) present |= c.get() == this;
    // A second entry would get the canvas drawn and hit-tested twice.
    if (!present) r.push_back(this);
    FitToScreen();
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [&](const Ref<Canvas>& c) { return !c || c.get() == this; }), r.end());
}

// The result is a shared static buffer that the next call overwrites, so copy it if this may run
// again during the loop.
const std::vector<Canvas*>& Canvas::RootCanvasesInOrder() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](const Ref<Canvas>& c) { return !c; }), r.end());
    struct Entry {
        Canvas* c = nullptr;
        std::vector<int> key;
    };
    // Reused every frame: entries keep their key buffers, so steady frames allocate nothing.
    static std::vector<Entry> list;
    static std::vector<Entry*> order;
    static std::vector<Canvas*> out;
    std::size_t n = 0;
    for (auto& ref : r) {
        Canvas* c = ref.get();
        if (!c->isActiveAndEnabled() || !c->isRootCanvas() || !c->rectTransform()) continue;
        // `n` counts the entries in use; the list never shrinks, and entries past `n` are left
        // over from earlier calls.
        if (n == list.size()) list.emplace_back();
        list[n].c = c;
        HierarchyKey(c->gameObject(), list[n].key);
        ++n;
    }
    order.clear();
    // Pointers are taken once the list has stopped growing, since emplace_back can move the
    // entries.
    for (std::size_t i = 0; i < n; ++i) order.push_back(&list[i]);
    // Insertion sort (stable, in place): a few canvases, and stable_sort would allocate.
    auto before = [](const Entry* a, const Entry* b) {
        if (a->c->sortingOrder() != b->c->sortingOrder()) return a->c->sortingOrder() < b->c->sortingOrder();
        return a->key < b->key;
    };
    for (std::size_t i = 1; i < order.size(); ++i)
        for (std::size_t j = i; j > 0 && before(order[j], order[j - 1]); --j) std::swap(order[j - 1], order[j]);
    out.clear();
    for (auto* e : order) out.push_back(e->c);
    return out;
}

// --- CanvasScaler ---

float CanvasScaler::scaleFactor() const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return 1.f;
    Vec2 screen{float(Platform::screenWidth()), float(Platform::screenHeight())};
    if (screen.x <= 0 || screen.y <= 0) screen = {kReferenceWidth, kReferenceHeight};
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1.f;
    float sx = screen.x / referenceResolution_.x, sy = screen.y / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        // Blending logarithms treats doubling and halving as equal steps: sx = 2, sy = 0.5 and
        // match_ = 0.5 give 1, where a plain average would give 1.25.
        default: return std::exp(mathf::Lerp(std::log(sx), std::log(sy), match_));
    }
}

// --- CanvasGroup ---

namespace {
template <class F> void ForGroups(const GameObject* go, F&& f) {
    for (const GameObject* g = go; g; g = ParentObject(g)) {
        bool stop = false;
        const auto& comps = g->components();
        for (std::size_t i = 1; i < comps.size(); ++i) {
            auto* ub = UIBehaviour::Of(comps[i].get());
            if (!ub || ub->uiKind() != UIBehaviour::kCanvasGroup || ub->IsDestroyed() || !ub->isActiveAndEnabled()) continue;
            auto* cg = static_cast<CanvasGroup*>(ub);
            f(*cg);
            // The climb stops only after this object's remaining groups have been visited, and the
            // group that ignores its parents still counts itself.
            stop |= cg->ignoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1.f;
    // Alphas of 0.5 here and 0.8 on the parent give 0.4, or 0.5 if the lower group ignores its
    // parents. Without groups the result stays 1.
    ForGroups(go, [&](CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* go) {
    bool v = true;
    ForGroups(go, [&](CanvasGroup& g) { v = v && g.interactable(); });
    return v;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* go) {
    bool v = true;
    ForGroups(go, [&](CanvasGroup& g) { v = v && g.blocksRaycasts(); });
    return v;
}

RectTransform* RectMask2D::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// --- drawing, raycasts, installation ---

namespace ui {

std::vector<GraphicHit> RaycastAll(Vec2 p) {
    std::vector<GraphicHit> out;
    RaycastAllInto(p, out);
    return out;
}

// Hits come out by falling depth, so the first is the one drawn last: depths 0, 3, 7 end as 7, 3,
// 0.
void RaycastAllInto(Vec2 p, std::vector<GraphicHit>& out) {
    out.clear();
    int depth = 0;
    // A copy: fitting and hit testing must not see the shared order buffer change under them.
    static std::vector<Canvas*> roots;
    roots = Canvas::RootCanvasesInOrder();
    for (Canvas* c : roots) {
        c->FitToScreen();
        // A nested canvas that sorts on its own still obeys the groups above it.
        GameObject* up = ParentObject(c->gameObject());
        bool blocks = !up || CanvasGroup::EffectiveBlocksRaycasts(up);
        HitTree(c->gameObject(), p, blocks, true, true, c, depth, out);
    }
    // Insertion sort (stable, in place): hit lists are short and stable_sort would allocate.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j - 1].depth < out[j].depth; --j) std::swap(out[j - 1], out[j]);
}

void DrawCanvases(DrawList& list) {
    UIDrawContext ctx{list, 1.f};
    for (Canvas* c : Canvas::RootCanvasesInOrder()) {
        c->FitToScreen();
        GameObject* up = ParentObject(c->gameObject());
        // Starts from the parent's alpha because DrawTree applies the canvas's own groups;
        // including them here would turn a 0.5 into 0.25.
        DrawTree(c->gameObject(), up ? CanvasGroup::EffectiveAlpha(up) : 1.f, ctx, true);
    }
}

void Install() {
    static bool done = false;
    if (done) return;
    // Never cleared, so the hooks are added once per process and outlive a world reset.
    done = true;
    Renderer::AddOverlayDrawer([](DrawList& l) { DrawCanvases(l); }, 100);
    FrameLoop::AddHook(FramePhase::Input, [] { EventSystem::current().Process(); }, 10);
    World::AddResetListener([] {
        EventSystem::current().Reset();
        // Canvases enter the registry again through OnEnable.
        Registry().clear();
    });
}

GameObject* CreateRect(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    return go;
}

GameObject* CreateCanvas(const std::string& name, int sortingOrder, Transform* parent) {
    // The RectTransform has to exist before the Canvas is added, as its Awake looks for it.
    GameObject* go = CreateRect(name, parent);
    go->AddComponent<CanvasScaler>();
    auto* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    // Fitting here, with the scaler in place, lets callers lay out children before the first draw.
    c->FitToScreen();
    return go;
}

}  // namespace ui

}  // namespace engine
