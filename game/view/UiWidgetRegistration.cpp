// Template fields of the engine's UI widgets, as the screen templates author them.
#include <string>

#include "engine/assets/PropertyField.h"
#include "engine/assets/Refs.h"
#include "engine/assets/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace App {

namespace {

using namespace engine;

// A reference field that goes through a setter: bound after the tree is built, like Ref<T> members.
template <class Target, class T, class Set>
void RefField(Registry::Builder<T>& b, const std::string& key, Set set) {
    // The registry's own reference parsing does the reading, into a temporary Ref. The binding it
    // queues is then redirected to the setter, so the widget receives the target through set and
    // not by a direct write to a member.
    b.Custom(key, [set](T& t, const Json& j, ReadContext& ctx) {
        Ref<Target> scratch;
        // The list size is noted before the read, because growth afterwards is the sign that this
        // read queued a reference. Without the comparison, a read that queues nothing would
        // overwrite the binding of an earlier field.
        const std::size_t before = ctx.refs ? ctx.refs->size() : 0;
        if (!Registry::Read(scratch, j, ctx)) return false;
        // The newest entry gets a new bind function, since scratch is destroyed when this lambda
        // returns and nothing may write to it later. When there is no reference list, or no tree
        // is being built, the value is still read but the setter is not called.
        if (ctx.refs && ctx.refs->size() > before && ctx.building) {
            // The widget is captured by its address, so it must stay alive and in the same place
            // until the queued bindings run.
            T* self = &t;
            ctx.refs->back().bind = [self, set](Object* o) {
                // A GameObject target is the referenced object itself. For other targets the
                // object is treated as a Component and then cast to the wanted type, so a
                // component of a different type reaches the setter as null.
                if constexpr (std::is_same_v<Target, GameObject>)
                    set(*self, static_cast<GameObject*>(o));
                else
                    set(*self, dynamic_cast<Target*>(static_cast<Component*>(o)));
            };
        }
        // Success here says only that the reference could be read; the setter runs later, when the
        // queued binding is resolved.
        return true;
    });
}

// Works on the Button builder only. Slider binds its own _Interactable in RegisterUiWidgets, and
// has no key there for a disabled colour or a target graphic.
void RegisterSelectable(Registry::Builder<Button>& b) {
    PropertyField<bool>(b, "_Interactable", [](Button& s, bool v) { s.SetInteractable(v); });
    PropertyField<Color>(b, "_DisabledColor", [](Button& s, Color c) {
        // The colours are set as one block, so the current block is copied, one entry is changed
        // and the whole is put back. The other colours keep their values.
        ColorBlock cb = s.colors();
        cb.disabledColor = c;
        s.SetColors(cb);
    });
    // The target is the Graphic base type, so the cast at bind time accepts a component of a class
    // derived from it.
    RefField<Graphic>(b, "_TargetGraphic", [](Button& s, Graphic* g) { s.SetTargetGraphic(g); });
}

}  // namespace

// Fills the enum tables first, then registers the components whose fields read them: "_Alignment":
// "MiddleCenter" ends up as TextAnchor::MiddleCenter. Nearly every field goes through a setter of
// the widget, so a template value takes the same path as one set by game code.
void RegisterUiWidgets() {
    Registry::Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                              {"UpperCenter", TextAnchor::UpperCenter},
                                              {"UpperRight", TextAnchor::UpperRight},
                                              {"MiddleLeft", TextAnchor::MiddleLeft},
                                              {"MiddleCenter", TextAnchor::MiddleCenter},
                                              {"MiddleRight", TextAnchor::MiddleRight},
                                              {"LowerLeft", TextAnchor::LowerLeft},
                                              {"LowerCenter", TextAnchor::LowerCenter},
                                              {"LowerRight", TextAnchor::LowerRight}});
    Registry::Enum<Image::Type>("ImageType", {{"Simple", Image::Type::Simple},
                                              {"Sliced", Image::Type::Sliced},
                                              {"Tiled", Image::Type::Tiled},
                                              {"Filled", Image::Type::Filled}});
    Registry::Enum<Image::FillMethod>("ImageFillMethod", {{"Horizontal", Image::FillMethod::Horizontal},
                                                          {"Vertical", Image::FillMethod::Vertical},
                                                          {"Radial90", Image::FillMethod::Radial90},
                                                          {"Radial180", Image::FillMethod::Radial180},
                                                          {"Radial360", Image::FillMethod::Radial360}});
    Registry::Enum<Slider::Direction>("SliderDirection", {{"LeftToRight", Slider::Direction::LeftToRight},
                                                          {"RightToLeft", Slider::Direction::RightToLeft},
                                                          {"BottomToTop", Slider::Direction::BottomToTop},
                                                          {"TopToBottom", Slider::Direction::TopToBottom}});

    auto rt = Registry::Register<RectTransform>("RectTransform");
    // The anchor, size and position keys describe the same rectangle as _Stretch below, in another
    // way. If a template gives both, the result depends on which is applied last.
    PropertyField<Vec2>(rt, "_AnchorMin", [](RectTransform& r, Vec2 v) { r.SetAnchorMin(v); });
    PropertyField<Vec2>(rt, "_AnchorMax", [](RectTransform& r, Vec2 v) { r.SetAnchorMax(v); });
    PropertyField<Vec2>(rt, "_Pivot", [](RectTransform& r, Vec2 v) { r.SetPivot(v); });
    PropertyField<Vec2>(rt, "_SizeDelta", [](RectTransform& r, Vec2 v) { r.SetSizeDelta(v); });
    PropertyField<Vec2>(rt, "_AnchoredPosition", [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); });
    // [left, bottom, right, top] insets over the whole parent.
    rt.Custom("_Stretch", [](RectTransform& r, const Json& j, ReadContext& ctx) {
        // Read as a list of free length, so that a wrong count can be reported with a clear
        // message.
        std::vector<float> v;
        if (!Registry::Read(v, j, ctx)) return false;
        // This check must come before the indexing below, which needs exactly four entries; three
        // or five numbers are an error of the field.
        if (v.size() != 4) return ctx.Error("expected [left, bottom, right, top]");
        // The list is cut into two corners: [10, 20, 30, 40] calls Stretch({10, 20}, {30, 40}),
        // with left and bottom in the first pair and right and top in the second.
        r.Stretch({v[0], v[1]}, {v[2], v[3]});
        return true;
    });
    PropertyField<Vec3>(rt, "_Scale", [](RectTransform& r, Vec3 s) { r.SetLocalScale(s); });

    auto canvas = Registry::Register<Canvas>("Canvas");
    PropertyField<int>(canvas, "_SortingOrder", [](Canvas& c, int o) { c.SetSortingOrder(o); });
    PropertyField<bool>(canvas, "_OverrideSorting", [](Canvas& c, bool v) { c.SetOverrideSorting(v); });
    auto scaler = Registry::Register<CanvasScaler>("CanvasScaler");
    PropertyField<Vec2>(scaler, "_ReferenceResolution", [](CanvasScaler& s, Vec2 v) { s.SetReferenceResolution(v); });
    PropertyField<float>(scaler, "_MatchWidthOrHeight", [](CanvasScaler& s, float v) { s.SetMatchWidthOrHeight(v); });
    auto group = Registry::Register<CanvasGroup>("CanvasGroup");
    PropertyField<float>(group, "_Alpha", [](CanvasGroup& g, float a) { g.SetAlpha(a); });
    PropertyField<bool>(group, "_Interactable", [](CanvasGroup& g, bool v) { g.SetInteractable(v); });
    PropertyField<bool>(group, "_BlocksRaycasts", [](CanvasGroup& g, bool v) { g.SetBlocksRaycasts(v); });
    // Has no keys of its own; registering the name is enough for a template to attach it.
    Registry::Register<RectMask2D>("RectMask2D");

    auto image = Registry::Register<Image>("Image");
    PropertyField<AssetRef<Sprite>>(image, "_Sprite", [](Image& i, const AssetRef<Sprite>& s) {
        // An empty path clears the sprite without asking the library for it.
        i.SetSprite(s.empty() ? nullptr : SpriteLibrary::Get(s.path()));
        // A sprite with a border turns a Simple image into a Sliced one, so a template need not
        // write _Type for it. An image that is already Tiled or Filled keeps its type.
        if (i.sprite() && i.sprite()->hasBorder() && i.type() == Image::Type::Simple) i.SetType(Image::Type::Sliced);
    });
    PropertyField<Color>(image, "_Color", [](Image& i, Color c) { i.SetColor(c); });
    // The order against _Sprite matters: applied after it, this value stands, even Simple; applied
    // before it, Simple still becomes Sliced when the sprite has a border.
    PropertyField<Image::Type>(image, "_Type", [](Image& i, Image::Type t) { i.SetType(t); });
    PropertyField<Image::FillMethod>(image, "_FillMethod", [](Image& i, Image::FillMethod m) { i.SetFillMethod(m); });
    PropertyField<int>(image, "_FillOrigin", [](Image& i, int o) { i.SetFillOrigin(o); });
    PropertyField<float>(image, "_FillAmount", [](Image& i, float v) { i.SetFillAmount(v); });
    PropertyField<bool>(image, "_PreserveAspect", [](Image& i, bool v) { i.SetPreserveAspect(v); });
    PropertyField<bool>(image, "_RaycastTarget", [](Image& i, bool v) { i.SetRaycastTarget(v); });
    PropertyField<float>(image, "_PixelsPerUnitMultiplier", [](Image& i, float v) { i.SetPixelsPerUnitMultiplier(v); });

    auto text = Registry::Register<Text>("Text");
    PropertyField<std::string>(text, "_Text", [](Text& t, const std::string& s) { t.SetText(s); });
    PropertyField<std::string>(text, "_Font", [](Text& t, const std::string& s) { t.SetFont(s); });
    PropertyField<int>(text, "_FontSize", [](Text& t, int s) { t.SetFontSize(s); });
    // The key knows two styles, so true gives Bold and false sets Normal; it does not leave the
    // style as it was.
    PropertyField<bool>(text, "_Bold", [](Text& t, bool b) { t.SetFontStyle(b ? Text::FontStyle::Bold : Text::FontStyle::Normal); });
    PropertyField<TextAnchor>(text, "_Alignment", [](Text& t, TextAnchor a) { t.SetAlignment(a); });
    PropertyField<Color>(text, "_Color", [](Text& t, Color c) { t.SetColor(c); });
    PropertyField<float>(text, "_LineSpacing", [](Text& t, float v) { t.SetLineSpacing(v); });
    // Covers the horizontal direction only: true lets a long line run past the rectangle, false
    // wraps it. The vertical mode is not touched.
    PropertyField<bool>(text, "_Overflow", [](Text& t, bool v) {
        t.SetHorizontalOverflow(v ? Text::HorizontalWrapMode::Overflow : Text::HorizontalWrapMode::Wrap);
    });
    PropertyField<bool>(text, "_RaycastTarget", [](Text& t, bool v) { t.SetRaycastTarget(v); });
    auto outline = Registry::Register<Outline>("Outline");
    PropertyField<Color>(outline, "_EffectColor", [](Outline& o, Color c) { o.SetEffectColor(c); });
    PropertyField<Vec2>(outline, "_EffectDistance", [](Outline& o, Vec2 d) { o.SetEffectDistance(d); });

    auto button = Registry::Register<Button>("Button");
    RegisterSelectable(button);

    auto slider = Registry::Register<Slider>("Slider");
    PropertyField<float>(slider, "_MinValue", [](Slider& s, float v) { s.SetMinValue(v); });
    PropertyField<float>(slider, "_MaxValue", [](Slider& s, float v) { s.SetMaxValue(v); });
    // Set without notifying, so loading a template does not run the slider's change listeners as
    // if the player had moved it.
    PropertyField<float>(slider, "_Value", [](Slider& s, float v) { s.SetValueWithoutNotify(v); });
    PropertyField<Slider::Direction>(slider, "_Direction", [](Slider& s, Slider::Direction d) { s.SetDirection(d); });
    PropertyField<bool>(slider, "_Interactable", [](Slider& s, bool v) { s.SetInteractable(v); });
    // The fill and the handle are other nodes, which may not exist yet while the slider's own
    // fields are read; both setters therefore run at bind time.
    RefField<RectTransform>(slider, "_FillRect", [](Slider& s, RectTransform* r) { s.SetFillRect(r); });
    RefField<RectTransform>(slider, "_HandleRect", [](Slider& s, RectTransform* r) { s.SetHandleRect(r); });

    auto animator = Registry::Register<Animator>("Animator");
    // An animator controller file under assets/ ("anim/StartText" -> assets/anim/StartText.json).
    animator.Custom("_Controller", [](Animator& a, const Json& j, ReadContext& ctx) {
        // The type is tested first, because converting a JSON value that is not a string would
        // throw instead of giving a field error.
        if (!j.is_string()) return ctx.Error("expected an animator controller path");
        std::string error;
        // The file is loaded while the template is being read, so a bad path or bad content shows
        // up at load time and not when the animation is first played.
        auto c = AnimatorController::FromJsonFile(Resources::Root() + "/" + j.get<std::string>() + ".json", error);
        // A null result means the load failed. The loader's message becomes the error of this
        // field, and the animator's controller is left unchanged.
        if (!c) return ctx.Error(error);
        a.SetController(c);
        return true;
    });
    PropertyField<bool>(animator, "_KeepStateOnDisable", [](Animator& a, bool v) { a.keepAnimatorStateOnDisable = v; });
}

}  // namespace App
