/*
 * Checks how anchors, pivot, anchored position and size delta combine into a screen rectangle, and
 * how that rectangle follows its parent. Coordinates are y-up with the origin at the canvas's
 * lower-left corner. Test parents sit there or at a known offset, with their pivot at their own
 * lower-left corner, so a child's local offsets add straight onto the parent's position. The
 * second test changes one hierarchy step by step, so its expected numbers depend on the order of
 * the calls.
 */
#include <gtest/gtest.h>

#include "tests/support/UiTest.h"
#include "engine/ui/CanvasScaler.h"

namespace {

using namespace engine;
using uitest::RT;

// Compares each component with a small tolerance. The checks are non-fatal, so one bad rectangle
// reports all its wrong components under the label and the test goes on.
void ExpectRect(Rect got, Rect want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

class RectTransformTest : public uitest::UiTest {};

TEST_F(RectTransformTest, AnchorsPivotsAndPositionGiveTheScreenRectangle) {
    // Parent: 400 x 200 with its lower-left corner at (100, 300).
    GameObject* parent = ui::CreateRect("Parent", canvas->transform());
    RT(parent)->Place({0, 0}, {0, 0}, {100, 300}, {400, 200});
    ExpectRect(RT(parent)->worldRect(), {100, 300, 400, 200}, "parent");

    struct Case {
        const char* name;
        // size is a delta added to the anchor span on each axis, so it equals the real size only
        // where aMin and aMax coincide.
        Vec2 aMin, aMax, pivot, pos, size;
        Rect want;  // screen rectangle
    };
    // Top-right row: the anchor is (500, 500), pos moves the pivot to (450, 475), and half of 100
    // x 50 off that gives (400, 450). Stretched row: the width is 400 - 20 = 380.
    const Case cases[] = {
        {"centre anchor, centre pivot", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {250, 375, 100, 50}},
        {"centre anchor, pivot lower-left", {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 20}, {100, 50}, {310, 420, 100, 50}},
        {"top-left anchor, top-left pivot", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {40, 30}, {105, 465, 40, 30}},
        {"top-right anchor, centre pivot", {1, 1}, {1, 1}, {.5f, .5f}, {-50, -25}, {100, 50}, {400, 450, 100, 50}},
        {"stretch all, insets 10", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {110, 310, 380, 180}},
        {"stretch horizontally at the bottom", {0, 0}, {1, 0}, {.5f, 0}, {0, 8}, {0, 40}, {100, 308, 400, 40}},
        {"stretch vertically, pivot right", {1, 0}, {1, 1}, {1, .5f}, {0, 0}, {60, -100}, {440, 350, 60, 100}},
    };
    for (const auto& c : cases) {
        GameObject* go = ui::CreateRect(c.name, parent->transform());
        auto* rt = RT(go);
        rt->SetAnchors(c.aMin, c.aMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.size);
        rt->SetAnchoredPosition(c.pos);
        ExpectRect(rt->worldRect(), c.want, c.name);
        EXPECT_NEAR(rt->anchoredPosition().x, c.pos.x, 1e-3f) << c.name;
        EXPECT_NEAR(rt->anchoredPosition().y, c.pos.y, 1e-3f) << c.name;
    }
}

TEST_F(RectTransformTest, CornersOffsetsAndParentResize) {
    GameObject* parent = ui::CreateRect("Parent", canvas->transform());
    RT(parent)->Place({0, 0}, {0, 0}, {0, 0}, {300, 300});
    GameObject* child = ui::CreateRect("Child", parent->transform());
    auto* c = RT(child);
    c->Stretch({10, 20}, {30, 40});  // left/bottom, right/top insets
    ExpectRect(c->worldRect(), {10, 20, 260, 240}, "stretched");
    EXPECT_EQ(c->offsetMin(), (Vec2{10, 20}));
    // Measured from the upper-right anchor, so the right and top insets come back negative.
    EXPECT_EQ(c->offsetMax(), (Vec2{-30, -40}));

    // Corners: bottom-left, top-left, top-right, bottom-right.
    Vec3 k[4];
    c->GetWorldCorners(k);
    EXPECT_EQ(k[0].xy(), (Vec2{10, 20}));
    EXPECT_EQ(k[1].xy(), (Vec2{10, 260}));
    EXPECT_EQ(k[2].xy(), (Vec2{270, 260}));
    EXPECT_EQ(k[3].xy(), (Vec2{270, 20}));

    // A fixed child anchored top-right follows the parent's corner when the parent grows.
    GameObject* badge = ui::CreateRect("Badge", parent->transform());
    RT(badge)->Place({1, 1}, {1, 1}, {-5, -5}, {20, 20});
    ExpectRect(RT(badge)->worldRect(), {275, 275, 20, 20}, "badge before");
    // The parent grows up and right from its pivot: the child becomes 500 - 10 - 30 = 460 wide,
    // and the badge's corner moves to (495, 395).
    RT(parent)->SetSizeDelta({500, 400});
    ExpectRect(c->worldRect(), {10, 20, 460, 340}, "stretched after resize");
    ExpectRect(RT(badge)->worldRect(), {475, 375, 20, 20}, "badge after resize");

    // Scale and rotation reach the corners; the point test follows them.
    RT(parent)->SetLocalScale({2, 2, 1});
    // Scaling happens about the parent's pivot at the origin, so position and size both double:
    // 475 becomes 950, 20 becomes 40.
    ExpectRect(RT(badge)->worldRect(), {950, 750, 40, 40}, "scaled");
    EXPECT_TRUE(RT(badge)->ContainsScreenPoint({960, 760}));
    EXPECT_FALSE(RT(badge)->ContainsScreenPoint({940, 760}));

    // Sizing helpers.
    RT(parent)->SetLocalScale({1, 1, 1});
    // The child is still stretched across 500, so a width of 100 needs a size delta of -400.
    c->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(c->rect().width, 100, 1e-3f);
    GameObject* edge = ui::CreateRect("Edge", parent->transform());
    RT(edge)->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    // The parent is 400 high, less the inset of 10.
    EXPECT_NEAR(RT(edge)->worldRect().yMax(), 390, 1e-3f);
    EXPECT_NEAR(RT(edge)->worldRect().height, 50, 1e-3f);
}

TEST_F(RectTransformTest, RootCanvasCoversThePicture) {
    ExpectRect(RT(canvas)->worldRect(), {0, 0, 1080, 1920}, "canvas");
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->referenceResolution(), (Vec2{1080, 1920}));
    scaler->SetMatchWidthOrHeight(1.f);
    // The screen matches the reference resolution, so the height ratio is 1920 / 1920.
    EXPECT_FLOAT_EQ(scaler->scaleFactor(), 1.f);
    // Moving the canvas by hand does not stick: it is placed over the screen again.
    RT(canvas)->SetLocalPosition({10, 10, 0});
    canvas->GetComponent<Canvas>()->FitToScreen();
    ExpectRect(RT(canvas)->worldRect(), {0, 0, 1080, 1920}, "refit");
}

}  // namespace
