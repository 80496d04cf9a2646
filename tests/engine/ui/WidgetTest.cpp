/*
 * Drives the widgets with simulated input and compares the results with hand-worked numbers. Tests
 * build small object trees on the fixture's canvas, feed the pointer through Move, Down, Up and
 * Tap, and advance time with Step, since some changes show only on a later frame. Others call
 * DrawCanvases and inspect the vertices, four to a plain image. World rectangles have y pointing
 * up on a screen 1920 pixels high, while draw lists count y down from the top. State carries over
 * between the checks of a test, so their order matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TypewriterText.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "tests/support/UiTest.h"

namespace {

using namespace engine;
using uitest::RT;

// Compares channel by channel with a small tolerance, as tints come out of float blending. The
// label tells which state failed, because the reported line is in this helper.
void ExpectColor(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-3f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-3f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-3f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-3f) << what;
}

class WidgetTest : public uitest::UiTest {};

TEST_F(WidgetTest, ButtonTintFollowsItsState) {
    GameObject* go = Box("Button", {100, 100, 200, 100});
    auto* img = go->GetComponent<Image>();
    auto* b = go->AddComponent<Button>();
    ColorBlock cb;
    cb.normalColor = {1, 1, 1, 1};
    cb.highlightedColor = {0.9f, 0.9f, 0.5f, 1};
    cb.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    cb.selectedColor = {0.8f, 1, 0.8f, 1};
    cb.disabledColor = {0.6f, 0.6f, 0.6f, 0.5f};
    // With no fade each state's colour is reached at once, so the checks below need not wait for a
    // transition.
    cb.fadeDuration = 0.f;
    b->SetColors(cb);
    EXPECT_EQ(b->targetGraphic(), img) << "the image on the same object is the default target";
    using S = Selectable::SelectionState;
    Step();
    ExpectColor(img->tint(), cb.normalColor, "normal");
    Move({150, 150});
    Step();
    EXPECT_EQ(b->currentSelectionState(), S::Highlighted);
    ExpectColor(img->tint(), cb.highlightedColor, "highlighted");
    Down({150, 150});
    Step();
    EXPECT_EQ(b->currentSelectionState(), S::Pressed);
    ExpectColor(img->tint(), cb.pressedColor, "pressed");
    Up({150, 150});
    Step();
    // The pointer still hovers over the button here, so Selected must win over Highlighted.
    EXPECT_EQ(b->currentSelectionState(), S::Selected) << "a clicked button stays selected";
    ExpectColor(img->tint(), cb.selectedColor, "selected");
    // Tapping elsewhere takes away both the selection and the hover, which is what brings the
    // button back to Normal.
    Tap({900, 900});
    EXPECT_EQ(b->currentSelectionState(), S::Normal);
    b->SetInteractable(false);
    // SetInteractable on the button itself changes state and tint without a Step, unlike the group
    // further down.
    EXPECT_EQ(b->currentSelectionState(), S::Disabled);
    ExpectColor(img->tint(), cb.disabledColor, "disabled");
    b->SetInteractable(true);
    // A canvas group above that is not interactable disables it too (seen on the next frame).
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Step();
    ExpectColor(img->tint(), cb.disabledColor, "disabled by the group");
    int clicks = 0;
    b->OnClick([&] { ++clicks; });
    Tap({150, 150});
    EXPECT_EQ(clicks, 0) << "a disabled button does not click";
    group->SetInteractable(true);
    // The tap left the pointer over the button, so it has to move off before the state can be
    // Normal.
    Move({900, 900});
    Step();
    EXPECT_EQ(b->currentSelectionState(), S::Normal);

    // Transitions fade over fadeDuration (unscaled time).
    cb.fadeDuration = 0.1f;
    b->SetColors(cb);
    Move({150, 150});
    Step();  // state change seen here
    // Three default frames of 1/60 s are half of the 0.1 s fade. Blue is checked because it
    // differs most between the two colours: it runs from 1 to 0.5, so it should be near 0.75, and
    // the bounds allow 0.6 to 0.9.
    Step(3);  // 0.05 s later
    Color mid = img->tint();
    EXPECT_GT(mid.b, cb.highlightedColor.b + 0.1f);
    EXPECT_LT(mid.b, cb.normalColor.b - 0.1f);
    Step(10);
    ExpectColor(img->tint(), cb.highlightedColor, "after the fade");

    // The drawn colour is colour x tint x group alpha.
    img->SetColor({1, 0, 0, 1});
    group->SetAlpha(0.5f);
    DrawList list;
    ui::DrawCanvases(list);
    ASSERT_FALSE(list.vertices.empty());
    const DrawVertex& v = list.vertices.back();
    // Red is 1 x 0.9 x 255 = 229.5, rounded to 230. The group's 0.5 affects only the alpha (127.5,
    // rounded to 128), so the colour is not premultiplied.
    EXPECT_EQ(v.r, 230);  // 0.9
    EXPECT_EQ(v.g, 0);
    EXPECT_EQ(v.a, 128);  // 0.5
}

TEST_F(WidgetTest, CanvasGroupsNest) {
    GameObject* outer = Box("Outer", {0, 0, 500, 500});
    GameObject* middle = Box("Middle", {0, 0, 400, 400}, outer);
    GameObject* leaf = Box("Leaf", {0, 0, 100, 100}, middle);
    auto* g1 = outer->AddComponent<CanvasGroup>();
    auto* g2 = middle->AddComponent<CanvasGroup>();
    g1->SetAlpha(0.5f);
    g2->SetAlpha(0.4f);
    // The alphas of all groups above the object multiply: 0.5 x 0.4 = 0.2.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.2f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf));
    g1->SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf));
    // Side hangs outside Outer, so the group there has no say over it.
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(Box("Side", {0, 0, 1, 1})));
    g2->SetIgnoreParentGroups(true);
    // Ignoring parents cuts the chain at this group: its own 0.4 still counts, but Outer's 0.5 and
    // its non-interactable flag no longer reach the leaf.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.4f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf));
    g2->SetIgnoreParentGroups(false);
    g2->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f) << "a disabled group counts for nothing";
    g2->SetEnabled(true);

    // Drawing multiplies the alphas down the tree; a fully transparent subtree emits nothing.
    DrawList list;
    ui::DrawCanvases(list);
    ASSERT_EQ(list.vertices.size(), 4u * 4u);  // outer, middle, leaf, side
    // Parents are drawn before their children, so vertices 0 to 3 are Outer at 0.5 x 255, rounded
    // to 128. Middle starts at 4 and Leaf at 8, both at 0.2 x 255 = 51.
    EXPECT_EQ(list.vertices[0].a, 128);
    EXPECT_EQ(list.vertices[4].a, 51);
    EXPECT_EQ(list.vertices[8].a, 51);
    g1->SetAlpha(0.f);
    list.Clear();
    ui::DrawCanvases(list);
    // Only Side's quad is left, because Outer's zero alpha removes Middle and Leaf along with it.
    EXPECT_EQ(list.vertices.size(), 4u);

    // A nested canvas sorting on its own still takes the alpha and blocking of the groups above it.
    g1->SetAlpha(0.5f);
    // The last argument leaves out the Image, so this object adds no quad and the count below
    // rises by one, for NestedImage alone.
    GameObject* nested = Box("Nested", {0, 0, 50, 50}, middle, false);
    auto* nc = nested->AddComponent<Canvas>();
    nc->SetOverrideSorting(true);
    nc->SetSortingOrder(10);
    Box("NestedImage", {0, 0, 50, 50}, nested);
    list.Clear();
    ui::DrawCanvases(list);
    ASSERT_EQ(list.vertices.size(), 5u * 4u);
    EXPECT_EQ(list.vertices.back().a, 51) << "drawn last (its own order) with 0.5 x 0.4";
    // The front of the list is the topmost hit, and the nested canvas wins through its order of
    // 10. Outer's group has been non-interactable since earlier in the test, which does not take
    // its objects out of the raycast.
    EXPECT_EQ(EventSystem::current().RaycastAll({10, 10}).front().gameObject->name(), "NestedImage");
    g2->SetBlocksRaycasts(false);
    // Clearing the flag on Middle's group drops Middle, Leaf and NestedImage together, leaving
    // Outer as the topmost object at this point.
    EXPECT_EQ(EventSystem::current().RaycastAll({10, 10}).front().gameObject->name(), "Outer");
}

TEST_F(WidgetTest, DrawOrderAndMasks) {
    GameObject* a = Box("A", {0, 0, 100, 100});
    a->GetComponent<Image>()->SetColor({1, 0, 0, 1});
    GameObject* top = ui::CreateCanvas("Top", 3);
    GameObject* b = Box("B", {0, 0, 100, 100}, top);
    b->GetComponent<Image>()->SetColor({0, 1, 0, 1});
    GameObject* view = Box("View", {200, 300, 100, 50});
    view->AddComponent<RectMask2D>();
    Box("Clipped", {150, 250, 500, 500}, view);
    DrawList list;
    ui::DrawCanvases(list);
    // Four quads in this order: A, View and Clipped from the first canvas, then B from Top, whose
    // vertices start at 12.
    ASSERT_EQ(list.vertices.size(), 16u);
    EXPECT_EQ(list.vertices[0].r, 255) << "canvas 0 first";
    EXPECT_EQ(list.vertices[12].g, 255) << "the canvas with the higher order last";
    // The masked child is drawn with a clip rectangle in top-left pixels.
    bool clipped = false;
    for (auto& batch : list.batches)
        if (batch.clip.width >= 0) {
            clipped = true;
            // View spans y 300 to 350 measured upwards, so its upper edge lies 1920 - 350 = 1570
            // pixels below the top of the screen. Batches with a negative clip width are passed
            // over as unclipped.
            EXPECT_EQ(batch.clip, (Rect{200, 1920 - 350, 100, 50}));
        }
    EXPECT_TRUE(clipped);
    // Wholly outside the mask: not drawn at all.
    Box("Hidden", {600, 600, 50, 50}, view);
    DrawList culled;
    ui::DrawCanvases(culled);
    // The count stays at 16, so Hidden is dropped before it emits a quad instead of being left for
    // the clip rectangle to cut away.
    EXPECT_EQ(culled.vertices.size(), 16u);
    // Quads land at the right place: the image A spans (0,0)-(100,100) in y-up pixels.
    float minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 4; ++i) {
        minY = std::min(minY, list.vertices[std::size_t(i)].y);
        maxY = std::max(maxY, list.vertices[std::size_t(i)].y);
    }
    // A's upper edge at y = 100 becomes 1920 - 100 = 1820, and its lower edge at 0 becomes 1920.
    EXPECT_FLOAT_EQ(minY, 1820.f);
    EXPECT_FLOAT_EQ(maxY, 1920.f);
}

TEST_F(WidgetTest, SliderMovesItsFillAndHandle) {
    GameObject* go = Box("Slider", {100, 100, 400, 40});
    GameObject* area = ui::CreateRect("Fill Area", go->transform());
    RT(area)->Stretch();
    GameObject* fill = ui::CreateRect("Fill", area->transform());
    RT(fill)->Stretch();
    GameObject* handleArea = ui::CreateRect("Handle Area", go->transform());
    RT(handleArea)->Stretch();
    GameObject* handle = ui::CreateRect("Handle", handleArea->transform());
    RT(handle)->SetSizeDelta({20, 0});
    auto* s = go->AddComponent<Slider>();
    s->SetFillRect(RT(fill));
    s->SetHandleRect(RT(handle));
    std::vector<float> seen;
    s->onValueChanged().AddListener([&](float v) { seen.push_back(v); });

    s->SetValue(0.25f);
    // The slider works through anchors: at 0.25 the fill ends a quarter of the way across its 400
    // pixel parent, so it is 100 wide, and the handle is centred at 100 + 100 = 200.
    EXPECT_EQ(RT(fill)->anchorMax(), (Vec2{0.25f, 1.f}));
    EXPECT_NEAR(RT(fill)->worldRect().width, 100.f, 1e-3f);
    EXPECT_NEAR(RT(handle)->worldRect().center().x, 200.f, 1e-3f);
    s->SetValue(2.f);
    EXPECT_FLOAT_EQ(s->value(), 1.f) << "clamped to the range";
    s->SetValue(1.f);
    // The 2 was clamped to 1 before being published, so setting 1 afterwards is no change and the
    // listener saw two values, not three.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.f})) << "an unchanged value publishes nothing";

    s->SetDirection(Slider::Direction::RightToLeft);
    s->SetValue(0.25f);
    // Filling from the right moves the left anchor instead, to 1 - 0.25 = 0.75.
    EXPECT_EQ(RT(fill)->anchorMin(), (Vec2{0.75f, 0.f}));
    s->SetDirection(Slider::Direction::LeftToRight);

    s->SetMaxValue(10.f);
    s->SetWholeNumbers(true);
    s->SetValue(3.4f);
    // Whole numbers round 3.4 to 3, and the normalized value follows the rounded one: 3 / 10 =
    // 0.3.
    EXPECT_FLOAT_EQ(s->value(), 3.f);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.3f);

    // A filled image as the fill shows the value by its fill amount instead.
    auto* img = fill->AddComponent<Image>();
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Horizontal);
    s->SetValue(5.f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.5f);
    // The rectangle must go back to full size, or the value would shorten the bar twice, once by
    // the anchors and once by the fill amount.
    EXPECT_EQ(RT(fill)->anchorMax(), (Vec2{1.f, 1.f}));

    // Pressing and dragging sets the value from the pointer.
    go->AddComponent<Image>();
    Move({180, 120});
    Down({180, 120});
    Step();
    // The press alone sets the value, before any drag.
    EXPECT_FLOAT_EQ(s->value(), 2.f);  // 80 / 400 of 10
    Move({420, 120});
    Step();
    // (420 - 100) / 400 = 0.8 of the range, which is 8.
    EXPECT_FLOAT_EQ(s->value(), 8.f);
    Up({420, 120});
    Step();
    s->SetInteractable(false);
    // On an enabled slider this tap would give (140 - 100) / 400 x 10 = 1.
    Tap({140, 120});
    EXPECT_FLOAT_EQ(s->value(), 8.f) << "a disabled slider ignores the pointer";
}

TEST_F(WidgetTest, ToggleFlipsOnClick) {
    GameObject* go = Box("Toggle", {100, 100, 80, 80});
    GameObject* check = Box("Check", {110, 110, 60, 60}, go);
    auto* t = go->AddComponent<Toggle>();
    t->SetGraphic(check->GetComponent<Image>());
    std::vector<bool> seen;
    t->onValueChanged().AddListener([&](bool v) { seen.push_back(v); });
    Tap({140, 140});
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(check->GetComponent<Image>()->enabled());
    // The point lies inside Check as well, which is now shown on top, so a click landing on the
    // child still has to reach the Toggle.
    Tap({140, 140});
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(check->GetComponent<Image>()->enabled());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(WidgetTest, GridLayoutPlacesCellsInRows) {
    GameObject* content = ui::CreateRect("Content", canvas->transform());
    RT(content)->Place({0, 1}, {0, 1}, {100, -100}, {700, 600});  // top-left at (100, 1820)
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({200, 100});
    grid->SetSpacing({10, 20});
    // The order is left, right, top, bottom: the first cell starts at x = 100 + 15 and its top is
    // at 1820 - 5.
    grid->SetPadding({15, 0, 5, 7});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(ui::CreateRect("Cell" + std::to_string(i), content->transform()));
    cells[1]->SetActive(false);  // inactive children take no place
    // Lays the cells out directly, so the positions can be read without running a frame.
    grid->SetLayout();
    struct Want {
        int cell;
        float x, yTop;
    };
    // Active cells in order: 0, 2, 3 | 4, 5, 6.
    const Want wants[] = {{0, 115, 1815}, {2, 325, 1815}, {3, 535, 1815}, {4, 115, 1695}, {5, 325, 1695}, {6, 535, 1695}};
    for (auto& w : wants) {
        Rect r = RT(cells[std::size_t(w.cell)])->worldRect();
        EXPECT_NEAR(r.x, w.x, 1e-3f) << "cell " << w.cell;
        EXPECT_NEAR(r.yMax(), w.yTop, 1e-3f) << "cell " << w.cell;
        EXPECT_NEAR(r.width, 200, 1e-3f);
        EXPECT_NEAR(r.height, 100, 1e-3f);
    }
    EXPECT_EQ(grid->rows(6), 2);
    // rows works from the count passed in, not from the children present, and rounds up: a seventh
    // cell opens a third row of three columns.
    EXPECT_EQ(grid->rows(7), 3);
    EXPECT_EQ(grid->rows(0), 0);
    // Two rows hold a single gap between them, so the spacing of 20 counts once.
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 5 + 7 + 2 * 100 + 20);
    // Flexible: as many columns as fit the width (700 - 15 padding: 3 of 210).
    grid->SetConstraint(GridLayoutGroup::Constraint::Flexible);
    EXPECT_EQ(grid->columns(6), 3);
    RT(content)->SetSizeDelta({430, 600});
    // 430 - 15 leaves 415. Two columns need 2 x 200 + 10 = 410 and fit, while three would need
    // 620.
    EXPECT_EQ(grid->columns(6), 2);
    // Sibling order is the layout order, every late update.
    cells[6]->transform()->SetAsFirstSibling();
    // No explicit SetLayout this time: the frame itself has to notice the new order and give cell
    // 6 the first place.
    Step();
    EXPECT_NEAR(RT(cells[6])->worldRect().x, 115, 1e-3f);
    EXPECT_NEAR(RT(cells[6])->worldRect().yMax(), 1815, 1e-3f);
}

TEST_F(WidgetTest, ScrollViewInertiaAndElasticEdges) {
    auto [view, content, scroll] = MakeScrollView({100, 100, 600, 600}, {600, 1800});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f) << "at the top";
    scroll->SetVerticalNormalizedPosition(0.f);
    // Content of 1800 in a view of 600 leaves 1200 to scroll. Position 1 is the top and 0 the
    // bottom, so the content moves up as the value falls.
    EXPECT_NEAR(RT(content)->anchoredPosition().y, 1200.f, 1e-3f) << "bottom: the hidden 1200 px scrolled up";
    scroll->SetVerticalNormalizedPosition(1.f);

    // A quick flick keeps moving after release and slows down.
    Move({400, 300});
    Down({400, 300});
    Step();
    for (int i = 1; i <= 4; ++i) {
        Move({400, 300.f + 40.f * float(i)});
        Step();
    }
    Up({400, 460});
    Step();
    float atRelease = RT(content)->anchoredPosition().y;
    // The finger travelled 4 x 40 = 160 pixels, and the content should have moved by roughly that
    // much one frame after release.
    EXPECT_GT(atRelease, 100.f);
    EXPECT_LT(atRelease, 200.f);
    Step(10);
    float later = RT(content)->anchoredPosition().y;
    EXPECT_GT(later, atRelease + 20.f) << "inertia";
    Step(600);
    float rest = RT(content)->anchoredPosition().y;
    EXPECT_LE(rest, 1200.f + 1.f) << "never rests beyond the bottom edge";
    // An exact zero is expected, so the velocity has to be stopped outright and not merely decay
    // towards nothing.
    EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));

    // Pulled past the top edge, the content springs back.
    scroll->SetVerticalNormalizedPosition(1.f);
    Move({400, 500});
    Down({400, 500});
    Step();
    Move({400, 400});  // the drag starts here
    Step();
    Move({400, 200});
    Step();
    float pulled = RT(content)->anchoredPosition().y;
    // Dragging down from the top position moves the content below its resting place, which gives a
    // negative y.
    EXPECT_LT(pulled, 0.f);
    EXPECT_GT(pulled, -200.f) << "rubber band: less than the finger moved";
    Up({400, 200});
    Step();
    // Two seconds of frames for the spring to bring the content back to within a pixel of the
    // edge.
    Step(120);
    EXPECT_NEAR(RT(content)->anchoredPosition().y, 0.f, 1.f);
}

TEST_F(WidgetTest, TypewriterRevealsAndCompletes) {
    // Made without an Image, so vertices drawn later in this test could come only from the text.
    GameObject* go = Box("Label", {0, 0, 800, 200}, nullptr, false);
    auto* text = go->AddComponent<Text>();
    text->SetFont("Font/ja");
    auto* tw = go->AddComponent<TypewriterText>();
    int done = 0;
    tw->Play("こんにちは世界", 0.7f, [&] { ++done; });  // 7 characters, 0.1 s each
    // Play hides the text at once, before the first frame.
    EXPECT_EQ(text->maxVisibleCharacters(), 0);
    Step(13, 0.025f);  // 0.325 s
    // 0.325 s at 0.1 s a character is 3.25, and only whole characters are shown.
    EXPECT_EQ(text->maxVisibleCharacters(), 3);
    EXPECT_FALSE(tw->isComplete());
    Step(20, 0.025f);
    EXPECT_TRUE(tw->isComplete());
    // -1 means no limit. Finishing lifts the limit instead of leaving it at the character count.
    EXPECT_EQ(text->maxVisibleCharacters(), -1);
    EXPECT_EQ(done, 1);
    Step(10);
    EXPECT_EQ(done, 1) << "completion runs once";

    tw->Play("もう一度", 10.f, [&] { ++done; });
    Step(2);
    // Two frames into a 10 s reveal, Complete shows the rest and runs the callback; a second call
    // finds nothing in progress and must not run it again.
    tw->Complete();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(text->maxVisibleCharacters(), -1);
    tw->Complete();
    EXPECT_EQ(done, 2);
    // Hidden characters are not drawn.
    tw->Play("abc", 1.f, [&] { ++done; });
    DrawList list;
    ui::DrawCanvases(list);
    EXPECT_TRUE(list.vertices.empty());
    // Hidden mid-way: shows in full, without the callback.
    go->SetActive(false);
    EXPECT_TRUE(tw->isComplete());
    EXPECT_EQ(text->maxVisibleCharacters(), -1);
    // Deactivating the object finishes the reveal but leaves the count at 2, so code waiting for
    // the callback is not told.
    EXPECT_EQ(done, 2);
}

}  // namespace
