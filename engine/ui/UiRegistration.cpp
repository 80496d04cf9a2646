/*
 * Describes the UI components to the registry, so that templates can create them by name and fill
 * in their fields. Enum names and plain records are registered first, then each component with a
 * list of field names, each tied to a small function that applies the value. Most of these
 * functions call the component's public setter, so loading a template has the same side effects as
 * code making those calls. References that need no such side effects are read straight into the
 * component's own reference. Fields shared by graphics and by selectable widgets come from two
 * helper templates.
 */
#include "engine/ui/UiRegistration.h"

#include <vector>

#include "engine/assets/PropertyField.h"
#include "engine/assets/Refs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterText.h"

namespace engine {

namespace {

// Works for any type with these two setters; the builder is typed on the concrete component, so
// the helper is a template and not a function on the base class.
template <class T> void GraphicFields(Registry::Builder<T>& b) {
    PropertyField<Color>(b, "_Color", [](T& g, Color c) { g.SetColor(c); });
    PropertyField<bool>(b, "_RaycastTarget", [](T& g, bool v) { g.SetRaycastTarget(v); });
}

// Adds the fields that buttons, sliders and toggles share. Each widget calls this right after its
// own registration and then adds what is special to it.
template <class T> void SelectableFields(Registry::Builder<T>& b) {
    // The setter evaluates the state again, and also drops the selection if this object holds it
    // when it becomes non-interactable.
    PropertyField<bool>(b, "_Interactable", [](T& s, bool v) { s.SetInteractable(v); });
    // This only stores the mode. It does not repaint, so a tint already applied stays until the
    // next transition.
    PropertyField<Selectable::Transition>(b, "_Transition", [](T& s, Selectable::Transition t) { s.SetTransition(t); });
    // Replaces the whole block, including the disabled tint that a button can also set on its own.
    PropertyField<ColorBlock>(b, "_Colors", [](T& s, const ColorBlock& c) { s.SetColors(c); });
    // Optional when the graphic is on the same object: Selectable::Awake looks one up there if the
    // target is still empty.
    RefPropertyField<Graphic>(b, "_TargetGraphic", [](T& s, Graphic* g) { s.SetTargetGraphic(g); });
}

}  // namespace

void RegisterUiComponents() {
    // The strings are what a template writes and the values are what the setters receive, so
    // renaming an enumerator in C++ is harmless, while changing a string breaks the templates that
    // use it.
    Registry::Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                                              {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                                              {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                                              {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                                              {"LowerRight", TextAnchor::LowerRight}});
    Registry::Enum<Image::Type>("ImageType", {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced},
                                              {"Tiled", Image::Type::Tiled}, {"Filled", Image::Type::Filled}});
    Registry::Enum<Image::FillMethod>("ImageFillMethod", {{"Horizontal", Image::FillMethod::Horizontal},
                                                     {"Vertical", Image::FillMethod::Vertical},
                                                     {"Radial90", Image::FillMethod::Radial90},
                                                     {"Radial180", Image::FillMethod::Radial180},
                                                     {"Radial360", Image::FillMethod::Radial360}});
    Registry::Enum<Text::FontStyle>("FontStyle", {{"Normal", Text::FontStyle::Normal}, {"Bold", Text::FontStyle::Bold}});
    Registry::Enum<Text::HorizontalWrapMode>("HorizontalWrapMode", {{"Wrap", Text::HorizontalWrapMode::Wrap},
                                                                    {"Overflow", Text::HorizontalWrapMode::Overflow}});
    Registry::Enum<Text::VerticalWrapMode>("VerticalWrapMode", {{"Truncate", Text::VerticalWrapMode::Truncate},
                                                                {"Overflow", Text::VerticalWrapMode::Overflow}});
    Registry::Enum<Selectable::Transition>("SelectableTransition", {{"None", Selectable::Transition::None},
                                                                    {"ColorTint", Selectable::Transition::ColorTint}});
    Registry::Enum<Slider::Direction>("SliderDirection", {{"LeftToRight", Slider::Direction::LeftToRight},
                                                          {"RightToLeft", Slider::Direction::RightToLeft},
                                                          {"BottomToTop", Slider::Direction::BottomToTop},
                                                          {"TopToBottom", Slider::Direction::TopToBottom}});
    Registry::Enum<ScrollRect::MovementType>("MovementType", {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                                              {"Elastic", ScrollRect::MovementType::Elastic},
                                                              {"Clamped", ScrollRect::MovementType::Clamped}});
    Registry::Enum<GridLayoutGroup::Constraint>("GridConstraint", {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                                                   {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                                                   {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});

    // Each field name is paired with a member pointer, so the values are written directly into a
    // plain struct with no setter involved. The finished block reaches a widget through "_Colors".
    Registry::Record<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
    // Read as part of "_Padding" on the grid below.
    Registry::Record<GridLayoutGroup::Padding>("Padding")
        .Field("left", &GridLayoutGroup::Padding::left)
        .Field("right", &GridLayoutGroup::Padding::right)
        .Field("top", &GridLayoutGroup::Padding::top)
        .Field("bottom", &GridLayoutGroup::Padding::bottom);

    // Setters keep the anchored position, so the fields may come in any order.
    auto rt = Registry::Register<RectTransform>("RectTransform");
    PropertyField<Vec2>(rt, "_AnchorMin", [](RectTransform& r, Vec2 v) { r.SetAnchorMin(v); });
    PropertyField<Vec2>(rt, "_AnchorMax", [](RectTransform& r, Vec2 v) { r.SetAnchorMax(v); });
    PropertyField<Vec2>(rt, "_Pivot", [](RectTransform& r, Vec2 v) { r.SetPivot(v); });
    PropertyField<Vec2>(rt, "_SizeDelta", [](RectTransform& r, Vec2 v) { r.SetSizeDelta(v); });
    PropertyField<Vec2>(rt, "_AnchoredPosition", [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); });
    // [left, bottom, right, top] insets over the whole parent.
    rt.Custom("_Stretch", [](RectTransform& r, const Json& j, ReadContext& ctx) {
        // The array is read into a temporary, so a malformed one leaves the rectangle untouched.
        std::vector<float> v;
        if (!Registry::Read(v, j, ctx)) return false;
        // The length check also protects the four index reads that follow; a shorter or longer
        // array is reported as an error.
        if (v.size() != 4) return ctx.Error("expected [left, bottom, right, top]");
        // The first pair is the lower-left inset and the second the upper-right one: [10, 20, 30,
        // 40] passes {10, 20} and {30, 40}.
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
    PropertyField<float>(group, "_Alpha", [](CanvasGroup& g, float v) { g.SetAlpha(v); });
    PropertyField<bool>(group, "_Interactable", [](CanvasGroup& g, bool v) { g.SetInteractable(v); });
    PropertyField<bool>(group, "_BlocksRaycasts", [](CanvasGroup& g, bool v) { g.SetBlocksRaycasts(v); });
    PropertyField<bool>(group, "_IgnoreParentGroups", [](CanvasGroup& g, bool v) { g.SetIgnoreParentGroups(v); });
    // Has no fields to read; naming the component in a template is enough.
    Registry::Register<RectMask2D>("RectMask2D");

    auto img = Registry::Register<Image>("Image");
    GraphicFields(img);
    // An empty path clears the sprite. The sprite is tested again after the assignment, because
    // the border check below must not run on a null one.
    PropertyField<AssetRef<Sprite>>(img, "_Sprite", [](Image& i, const AssetRef<Sprite>& s) {
        i.SetSprite(s.empty() ? nullptr : SpriteLibrary::Get(s.path()));
        // A bordered sprite is drawn sliced unless the template asks for a type ("_Type" is read after it).
        if (i.sprite() && i.sprite()->hasBorder() && i.type() == Image::Type::Simple) i.SetType(Image::Type::Sliced);
    });
    // Applied after the sprite, an explicit type wins over the sliced default chosen above, so
    // Simple can still be forced on a bordered sprite.
    PropertyField<Image::Type>(img, "_Type", [](Image& i, Image::Type t) { i.SetType(t); });
    PropertyField<Image::FillMethod>(img, "_FillMethod", [](Image& i, Image::FillMethod m) { i.SetFillMethod(m); });
    PropertyField<float>(img, "_FillAmount", [](Image& i, float v) { i.SetFillAmount(v); });
    PropertyField<int>(img, "_FillOrigin", [](Image& i, int v) { i.SetFillOrigin(v); });
    PropertyField<bool>(img, "_FillClockwise", [](Image& i, bool v) { i.SetFillClockwise(v); });
    PropertyField<bool>(img, "_PreserveAspect", [](Image& i, bool v) { i.SetPreserveAspect(v); });
    PropertyField<float>(img, "_PixelsPerUnitMultiplier", [](Image& i, float v) { i.SetPixelsPerUnitMultiplier(v); });

    // These setters drop the loaded font or mark the text as changed, and leave loading and layout
    // until the label is first measured or drawn. Setting several fields in a row therefore costs
    // no repeated layout.
    auto text = Registry::Register<Text>("Text");
    GraphicFields(text);
    PropertyField<std::string>(text, "_Text", [](Text& t, const std::string& s) { t.SetText(s); });
    PropertyField<std::string>(text, "_Font", [](Text& t, const std::string& s) { t.SetFont(s); });
    // Sizes under 1 are raised to 1 by the setter, which also cancels any fit still waiting to be
    // measured.
    PropertyField<int>(text, "_FontSize", [](Text& t, int v) { t.SetFontSize(v); });
    PropertyField<Text::FontStyle>(text, "_FontStyle", [](Text& t, Text::FontStyle v) { t.SetFontStyle(v); });
    // Writes the same setting as "_FontStyle", so if a template gives both, the one applied last
    // decides. False sets Normal explicitly and does not leave the style alone.
    PropertyField<bool>(text, "_Bold", [](Text& t, bool b) { t.SetFontStyle(b ? Text::FontStyle::Bold : Text::FontStyle::Normal); });
    PropertyField<TextAnchor>(text, "_Alignment", [](Text& t, TextAnchor a) { t.SetAlignment(a); });
    PropertyField<float>(text, "_LineSpacing", [](Text& t, float v) { t.SetLineSpacing(v); });
    PropertyField<Text::HorizontalWrapMode>(text, "_HorizontalOverflow", [](Text& t, Text::HorizontalWrapMode m) { t.SetHorizontalOverflow(m); });
    PropertyField<Text::VerticalWrapMode>(text, "_VerticalOverflow", [](Text& t, Text::VerticalWrapMode m) { t.SetVerticalOverflow(m); });
    // Short form of "_HorizontalOverflow": true overflows, false wraps.
    PropertyField<bool>(text, "_Overflow", [](Text& t, bool v) {
        t.SetHorizontalOverflow(v ? Text::HorizontalWrapMode::Overflow : Text::HorizontalWrapMode::Wrap);
    });
    // Takes effect only beside a Text on the same object, since it is the label that looks for the
    // outline while drawing.
    auto outline = Registry::Register<Outline>("Outline");
    PropertyField<Color>(outline, "_EffectColor", [](Outline& o, Color c) { o.SetEffectColor(c); });
    PropertyField<Vec2>(outline, "_EffectDistance", [](Outline& o, Vec2 d) { o.SetEffectDistance(d); });

    auto button = Registry::Register<Button>("Button");
    SelectableFields(button);
    // Only the disabled tint of "_Colors".
    PropertyField<Color>(button, "_DisabledColor", [](Button& s, Color c) {
        // The block is copied, changed and set again so the other colours survive. "_Colors"
        // applied after this would overwrite the tint, as it replaces the complete block.
        ColorBlock cb = s.colors();
        cb.disabledColor = c;
        s.SetColors(cb);
    });
    auto slider = Registry::Register<Slider>("Slider");
    SelectableFields(slider);
    // The range has to be in place before the value. The slider starts with 0 to 1, so a value of
    // 5 applied before a maximum of 10 would be clamped to 1 and stay there.
    PropertyField<float>(slider, "_MinValue", [](Slider& s, float v) { s.SetMinValue(v); });
    PropertyField<float>(slider, "_MaxValue", [](Slider& s, float v) { s.SetMaxValue(v); });
    // Turning this on rounds the value already held, so 2.6 becomes 3.
    PropertyField<bool>(slider, "_WholeNumbers", [](Slider& s, bool v) { s.SetWholeNumbers(v); });
    // Uses the silent setter, so the starting value from a template is not reported to listeners
    // as a change.
    PropertyField<float>(slider, "_Value", [](Slider& s, float v) { s.SetValueWithoutNotify(v); });
    PropertyField<Slider::Direction>(slider, "_Direction", [](Slider& s, Slider::Direction d) { s.SetDirection(d); });
    // Both rectangles go through setters, not the raw references, so the anchors are updated as
    // soon as each one is assigned.
    RefPropertyField<RectTransform>(slider, "_FillRect", [](Slider& s, RectTransform* r) { s.SetFillRect(r); });
    RefPropertyField<RectTransform>(slider, "_HandleRect", [](Slider& s, RectTransform* r) { s.SetHandleRect(r); });
    auto toggle = Registry::Register<Toggle>("Toggle");
    SelectableFields(toggle);
    // Silent for the same reason as the slider's value. If the graphic is already known, its
    // enabled flag is updated too.
    PropertyField<bool>(toggle, "_IsOn", [](Toggle& t, bool v) { t.SetIsOnWithoutNotify(v); });
    // Reads into the reference directly and so does not show or hide the graphic. Toggle::OnEnable
    // applies the state, which makes the order of this field and "_IsOn" unimportant.
    toggle.Custom("_Graphic", [](Toggle& t, const Json& j, ReadContext& ctx) { return Registry::Read(t.graphicRef(), j, ctx); });

    auto scroll = Registry::Register<ScrollRect>("ScrollRect");
    // The content and viewport are also read straight into the component's references, and the
    // result of the read is passed back as the field's result.
    scroll.Custom("_Content", [](ScrollRect& s, const Json& j, ReadContext& ctx) { return Registry::Read(s.contentRef(), j, ctx); });
    scroll.Custom("_Viewport", [](ScrollRect& s, const Json& j, ReadContext& ctx) { return Registry::Read(s.viewportRef(), j, ctx); });
    PropertyField<bool>(scroll, "_Horizontal", [](ScrollRect& s, bool v) { s.SetHorizontal(v); });
    PropertyField<bool>(scroll, "_Vertical", [](ScrollRect& s, bool v) { s.SetVertical(v); });
    PropertyField<ScrollRect::MovementType>(scroll, "_MovementType", [](ScrollRect& s, ScrollRect::MovementType m) { s.SetMovementType(m); });
    PropertyField<float>(scroll, "_Elasticity", [](ScrollRect& s, float v) { s.SetElasticity(v); });
    PropertyField<bool>(scroll, "_Inertia", [](ScrollRect& s, bool v) { s.SetInertia(v); });
    PropertyField<float>(scroll, "_DecelerationRate", [](ScrollRect& s, float v) { s.SetDecelerationRate(v); });

    auto grid = Registry::Register<GridLayoutGroup>("GridLayoutGroup");
    PropertyField<Vec2>(grid, "_CellSize", [](GridLayoutGroup& g, Vec2 v) { g.SetCellSize(v); });
    PropertyField<Vec2>(grid, "_Spacing", [](GridLayoutGroup& g, Vec2 v) { g.SetSpacing(v); });
    // The whole padding record is replaced at once; a single side cannot be set as a field of its
    // own.
    PropertyField<GridLayoutGroup::Padding>(grid, "_Padding", [](GridLayoutGroup& g, const GridLayoutGroup::Padding& p) { g.SetPadding(p); });
    // The constraint and its count are separate fields with separate setters, so a template that
    // fixes columns or rows should give both.
    PropertyField<GridLayoutGroup::Constraint>(grid, "_Constraint", [](GridLayoutGroup& g, GridLayoutGroup::Constraint c) { g.SetConstraint(c); });
    PropertyField<int>(grid, "_ConstraintCount", [](GridLayoutGroup& g, int n) { g.SetConstraintCount(n); });
    PropertyField<TextAnchor>(grid, "_ChildAlignment", [](GridLayoutGroup& g, TextAnchor a) { g.SetChildAlignment(a); });

    // No fields here either: the duration and the completion callback are arguments of Play, so
    // the reveal is started from code and a template only places the component beside its label.
    Registry::Register<TypewriterText>("TypewriterText");
}

}  // namespace engine
