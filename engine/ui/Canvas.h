#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;
class GameObject;

// A screen-space overlay: its rectangle covers the 1080 x 1920 picture and its children draw over
// the world, in sibling order (later siblings on top). Root canvases draw by sortingOrder, then in
// hierarchy order. A canvas inside another draws as part of it unless it overrides the sorting.
class Canvas : public UIBehaviour {
public:
    unsigned uiKind() const override { return kCanvas; }
    enum class RenderMode { ScreenSpaceOverlay };

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }
    RenderMode renderMode() const { return RenderMode::ScreenSpaceOverlay; }
    // From the canvas scaler on the same object (1 without one).
    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    // Root canvases that are live, in draw order.
    // Root canvases by sorting order, then hierarchy order (a shared buffer, valid until the next call).
    static const std::vector<Canvas*>& RootCanvasesInOrder();
    // Places a root canvas's rectangle over the picture (done every frame and on enable).
    void FitToScreen();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool IsBehaviour() const override { return true; }

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

// Scales the canvas so the reference resolution fits the screen (matching width, height or a blend).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r) { referenceResolution_ = r; }
    ScaleMode uiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode m) { scaleMode_ = m; }
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m) { matchMode_ = m; }
    // 0: match width, 1: match height.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float v) { match_ = mathf::Clamp01(v); }
    float scaleFactor() const;
    bool IsBehaviour() const override { return false; }

private:
    Vec2 referenceResolution_{1080.f, 1920.f};
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.f;
};

// Alpha, interactability and raycast blocking for a subtree. Nested groups multiply their alpha
// and AND their flags, up to a group that ignores its parents.
class CanvasGroup : public UIBehaviour {
public:
    unsigned uiKind() const override { return kCanvasGroup; }
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = mathf::Clamp01(a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // Combined values for an object from the enabled groups on it and above it.
    static float EffectiveAlpha(const GameObject* go);
    static bool EffectiveInteractable(const GameObject* go);
    static bool EffectiveBlocksRaycasts(const GameObject* go);

private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// Clips the graphics below it (not itself) to its rectangle, for drawing and for pointer hits.
class RectMask2D : public UIBehaviour {
public:
    unsigned uiKind() const override { return kRectMask; }
    RectTransform* rectTransform() const;
    bool IsBehaviour() const override { return true; }
};

// One raycast hit on a canvas.
struct GraphicHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int depth = 0;  // draw order inside all canvases (higher is on top)
};

namespace ui {
// Every raycast target under the screen point, top-most first.
std::vector<GraphicHit> RaycastAll(Vec2 screenPoint);
// The same into a caller's buffer (cleared first).
void RaycastAllInto(Vec2 screenPoint, std::vector<GraphicHit>& out);
// Draws every root canvas into the list (the overlay drawer does this each frame).
void DrawCanvases(DrawList& list);
// Registers the overlay drawer and the event system hook (once).
void Install();
// Helpers for building UI in code.
GameObject* CreateCanvas(const std::string& name, int sortingOrder = 0, Transform* parent = nullptr);
// A child with a rect transform under `parent`.
GameObject* CreateRect(const std::string& name, Transform* parent);
}  // namespace ui

}  // namespace engine
