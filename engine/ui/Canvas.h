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
    Canvas() : UIBehaviour(kCanvas) {}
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
