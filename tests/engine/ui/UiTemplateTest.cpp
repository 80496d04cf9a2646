/*
 * Checks that JSON templates turn into working widgets. Each test parses a template, instantiates
 * its root under the fixture's canvas, runs a frame and reads the resulting components back
 * through their getters. RegisterEngineComponents comes first because parsing has to find the
 * component types named in the JSON. Both tests end by parsing a broken template, which must give
 * a null asset and an error whose path leads to the bad field.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/UiTest.h"

namespace {

using namespace engine;
using uitest::RT;

class UiTemplateTest : public uitest::UiTest {};

TEST_F(UiTemplateTest, WidgetsBuildFromTemplatesWithTheirReferences) {
    RegisterEngineComponents();
    const char* json = R"({
      "name": "Popup",
      "components": [
        {"type": "RectTransform", "_AnchorMin": [0, 0], "_AnchorMax": [1, 1], "_SizeDelta": [-96, -400]},
        {"type": "CanvasGroup", "_Alpha": 0.5},
        {"type": "Image", "_Color": "#141A3DEB"}
      ],
      "children": [
        {"name": "ButtonDecide", "components": [
          {"type": "RectTransform", "_AnchorMin": [0.5, 0], "_AnchorMax": [0.5, 0], "_Pivot": [0.5, 0],
           "_AnchoredPosition": [0, 48], "_SizeDelta": [480, 144]},
          {"type": "Image", "_Type": "Sliced"},
          {"type": "Button", "_TargetGraphic": {"ref": "ButtonDecide"},
           "_Colors": {"pressedColor": [0.5, 0.5, 0.5, 1], "fadeDuration": 0}}
        ], "children": [
          {"name": "Label", "components": [
            {"type": "RectTransform", "_AnchorMin": [0, 0], "_AnchorMax": [1, 1], "_SizeDelta": [0, 0]},
            {"type": "Text", "_Text": "決定", "_Font": "Font/ja", "_FontSize": 44, "_Alignment": "MiddleCenter",
             "_FontStyle": "Bold"},
            {"type": "Outline", "_EffectDistance": [2, -2]}
          ]}
        ]},
        {"name": "Gauge", "components": [
          {"type": "RectTransform", "_SizeDelta": [400, 40]},
          {"type": "Slider", "_FillRect": {"ref": "Gauge/Fill"}, "_Value": 0.75, "_Interactable": false}
        ], "children": [
          {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}
        ]}
      ]
    })";
    AssetErrors errors;
    auto asset = ParseTemplate(Json::parse(json), "UI/Popup", "templates/UI/Popup.json", false, errors);
    ASSERT_NE(asset, nullptr) << (errors.empty() ? "" : errors[0].ToString());
    // The aliasing shared_ptr points at the root node but shares ownership of the whole asset, so
    // the node cannot outlive the template that contains it.
    GameObject* popup = InstantiateNode(std::shared_ptr<const TemplateNode>(asset, &asset->root), canvas->transform());
    ASSERT_NE(popup, nullptr);
    Step();

    Rect r = RT(popup)->worldRect();
    // The popup stretches over a 1080 x 1920 canvas and its size delta shrinks it around the
    // centre: 1080 - 96 = 984 wide from x = 48, and 1920 - 400 = 1520 high from y = 200.
    EXPECT_EQ(r, (Rect{48, 200, 984, 1520}));
    GameObject* decide = popup->transform()->Find("ButtonDecide")->gameObject();
    // Anchor and pivot sit at the popup's bottom centre, (540, 200). Moving up 48 gives y = 248,
    // and half of the 480 width to the left gives x = 300.
    EXPECT_EQ(RT(decide)->worldRect(), (Rect{300, 248, 480, 144}));
    auto* button = decide->GetComponent<Button>();
    // The ref names a node, yet the field receives a component of that node, here its Image.
    EXPECT_EQ(button->targetGraphic(), decide->GetComponent<Image>());
    EXPECT_FLOAT_EQ(button->colors().pressedColor.r, 0.5f);
    auto* label = decide->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->text(), "決定");
    EXPECT_EQ(label->fontStyle(), Text::FontStyle::Bold);
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    auto* slider = popup->transform()->Find("Gauge")->gameObject()->GetComponent<Slider>();
    // The ref "Gauge/Fill" is a path below the root, without the root's own name. It names a child
    // listed after the Slider, so it can be bound only once that child exists.
    ASSERT_NE(slider->fillRect(), nullptr);
    // A value of 0.75 in the default range puts the fill's right anchor at 0.75, although the
    // template gives Fill no anchors of its own.
    EXPECT_EQ(slider->fillRect()->anchorMax(), (Vec2{0.75f, 1.f}));
    EXPECT_FALSE(slider->IsInteractable());

    int clicks = 0;
    button->OnClick([&] { ++clicks; });
    // The point lies inside the button (x 300 to 780, y 248 to 392) and also inside the Label
    // stretched over it. The popup's alpha of 0.5 must not stop the click.
    Tap({540, 300});
    EXPECT_EQ(clicks, 1);

    // Unknown fields and bad values are reported with their place.
    errors.clear();
    EXPECT_EQ(ParseTemplate(Json::parse(R"({"components": [{"type": "RectTransform"}, {"type": "Text", "_Alignment": "Middle"}]})"),
                            "UI/Bad", "templates/UI/Bad.json", false, errors),
              nullptr);
    ASSERT_FALSE(errors.empty());
    // The path counts components from zero, so 1 is the Text. "Middle" alone is not an accepted
    // alignment, unlike "MiddleCenter" above.
    EXPECT_EQ(errors[0].path, "/components/1/_Alignment");
}

// Screen templates also use short forms of some fields; they read as the long ones.
TEST_F(UiTemplateTest, ShortFieldFormsReadAsTheLongOnes) {
    RegisterEngineComponents();
    const char* json = R"({
      "name": "Panel",
      "components": [{"type": "RectTransform", "_Stretch": [10, 20, 30, 40], "_Scale": [2, 2, 1]}],
      "children": [
        {"name": "Label", "components": [
          {"type": "RectTransform"},
          {"type": "Text", "_Text": "x", "_Bold": true, "_Overflow": true}
        ]},
        {"name": "Off", "components": [
          {"type": "RectTransform", "_SizeDelta": [100, 50]},
          {"type": "Image"},
          {"type": "Button", "_Interactable": false, "_DisabledColor": [1, 0, 0, 1], "_TargetGraphic": "#Off"}
        ]}
      ]
    })";
    AssetErrors errors;
    auto asset = ParseTemplate(Json::parse(json), "UI/Panel", "templates/UI/Panel.json", false, errors);
    ASSERT_NE(asset, nullptr) << (errors.empty() ? "" : errors[0].ToString());
    GameObject* panel = InstantiateNode(std::shared_ptr<const TemplateNode>(asset, &asset->root), canvas->transform());
    ASSERT_NE(panel, nullptr);
    Step();

    auto* rt = RT(panel);
    EXPECT_EQ(rt->anchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(rt->anchorMax(), (Vec2{1, 1}));
    // _Stretch gives the insets as left, bottom, right, top. The right and top ones turn negative
    // in offsetMax because they point inward from the upper corner.
    EXPECT_EQ(rt->offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-30, -40}));
    EXPECT_EQ(rt->localScale(), (Vec3{2, 2, 1}));
    auto* label = panel->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->fontStyle(), Text::FontStyle::Bold);
    EXPECT_EQ(label->horizontalOverflow(), Text::HorizontalWrapMode::Overflow);
    GameObject* off = panel->transform()->Find("Off")->gameObject();
    auto* button = off->GetComponent<Button>();
    // "#Off" is the short form of {"ref": "Off"} and binds to the Image in the same way.
    EXPECT_EQ(button->targetGraphic(), off->GetComponent<Image>());
    EXPECT_EQ(button->colors().disabledColor, (Color{1, 0, 0, 1}));
    // _DisabledColor fills one entry of the colour block. The button is built non-interactable, so
    // its image must already carry that tint after the single Step.
    EXPECT_EQ(off->GetComponent<Image>()->tint(), (Color{1, 0, 0, 1}));

    errors.clear();
    EXPECT_EQ(ParseTemplate(Json::parse(R"({"components": [{"type": "RectTransform", "_Stretch": [1, 2, 3]}]})"),
                            "UI/Bad", "templates/UI/Bad.json", false, errors),
              nullptr);
    ASSERT_FALSE(errors.empty());
    // _Stretch needs four numbers; with three the whole template is refused rather than the
    // missing side being filled in.
    EXPECT_EQ(errors[0].path, "/components/0/_Stretch");
}

}  // namespace
