/*
 * Checks the triangles a mask draws by counting how many of them contain a given point. A covered
 * point must lie in exactly one triangle: none would be a gap, and two would blend the colour
 * twice. Tests add holes and describe their edges with a distance function, then CheckGrid
 * compares the drawn frame with the mask's own Covers over a grid of world points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Twice the signed area of the triangle a, b, p. The sign tells on which side of the line from a
// to b the point lies, and zero means it is on the line.
float Cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// How many triangles of the frame's draw list contain the pixel point.
int Coverage(const DrawList& list, Vec2 px) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const DrawVertex& a = list.vertices[std::size_t(list.indices[i])];
        const DrawVertex& b = list.vertices[std::size_t(list.indices[i + 1])];
        const DrawVertex& c = list.vertices[std::size_t(list.indices[i + 2])];
        Vec2 A{a.x, a.y}, B{b.x, b.y}, C{c.x, c.y};
        float d1 = Cross(A, B, px), d2 = Cross(B, C, px), d3 = Cross(C, A, px);
        // A point is inside when the three values don't have mixed signs, whichever way the
        // triangle winds. For (0,0), (4,0), (0,4), the point (1,1) gives 4, 8, 4 and is inside,
        // while (3,3) gives 12, -8, 12 and is outside. A point on an edge shared by two triangles
        // counts for both.
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        // Triangles without area are left out. One collapsed to a single point would give three
        // zeros for any position and so seem to contain it.
        if (std::fabs(Cross(A, B, C)) > 1e-6f && !(neg && pos)) ++n;
    }
    return n;
}

class SpriteMaskTest : public ovtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto* go = GameObject::Create("MainCamera");
        go->SetTag("MainCamera");
        cam = go->AddComponent<Camera>();
        // The background quad would add one to the count at each point of the view, and the last
        // check expects a frame with no triangles.
        cam->SetClearsBackground(false);
        mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
    }
    // Checks a grid over the view (and a little beyond): every point well away from a hole's edge
    // is covered exactly once when the mask covers it, and not at all otherwise.
    void CheckGrid(const std::function<float(Vec2)>& edgeDistance, float tolerance = 0.03f) {
        const DrawList& list = Renderer::BuildFrame();
        // The context needs a list to refer to, but only its conversion to pixels is used, so an
        // empty one will do.
        DrawList scratch;
        DrawContext ctx{scratch, *cam};
        // The full view is 7.2 x 12.8 units around the origin, matching a camera with a half
        // height of 6.4 at 9:16.
        Rect view = mask->fullScreen() ? Rect{-3.6f, -6.4f, 7.2f, 12.8f} : mask->area();
        int checked = 0;
        for (float y = -6.3f; y < 6.3f; y += 0.113f) {
            for (float x = -3.55f; x < 3.55f; x += 0.071f) {
                Vec2 p{x, y};
                // A round hole is cut with straight triangle sides, so close to its edge the drawn
                // shape and the exact answer from Covers may differ.
                if (edgeDistance(p) < tolerance) continue;
                bool covers = mask->Covers(p, view);
                int n = Coverage(list, ctx.ToPixels(p));
                // The ASSERT leaves this helper at the first wrong point, which avoids thousands
                // of repeated messages.
                ASSERT_EQ(n, covers ? 1 : 0) << "at " << x << ", " << y;
                ++checked;
            }
        }
        // The grid has about 11,000 points. Requiring 5000 keeps a distance function that rejects
        // nearly everything from passing the test unnoticed.
        EXPECT_GT(checked, 5000);
    }
    Camera* cam = nullptr;
    SpriteMask* mask = nullptr;
};

// Slightly less than the true distance to the circle line. With the default tolerance of 0.03 a
// point is compared only when it is at least about 0.04 from the line.
float CircleEdge(Vec2 p, Vec2 c, float r) { return std::fabs((p - c).Length() - r) / 1.01f - 0.01f; }
float BoxEdge(Vec2 p, Vec2 c, Vec2 size) {
    // Per axis, how far the point lies beyond the box side, negative when within it. Inside, the
    // nearest side counts. Outside, it is the distance to the nearest side or corner: 0.3 and 0.4
    // beyond give 0.5.
    Vec2 d{std::fabs(p.x - c.x) - size.x / 2, std::fabs(p.y - c.y) - size.y / 2};
    if (d.x < 0 && d.y < 0) return -std::max(d.x, d.y);
    return Vec2{std::max(d.x, 0.f), std::max(d.y, 0.f)}.Length();
}

TEST_F(SpriteMaskTest, CircleHoleIsLeftUncovered) {
    mask->AddCircleHole({0.5f, 1.f}, 0.8f);
    const DrawList& list = Renderer::BuildFrame();
    // The cast only satisfies the constructor. Nothing is added to the frame's list.
    DrawContext ctx{const_cast<DrawList&>(list), *cam};
    EXPECT_EQ(Coverage(list, ctx.ToPixels({0.5f, 1.f})), 0);
    // Just within the radius of 0.8, and the next point just beyond it. Both sit a little off the
    // centre height, since a point on a shared triangle edge would count twice.
    EXPECT_EQ(Coverage(list, ctx.ToPixels({0.5f + 0.78f, 1.013f})), 0);
    EXPECT_EQ(Coverage(list, ctx.ToPixels({0.5f + 0.9f, 1.013f})), 1);
    EXPECT_EQ(Coverage(list, ctx.ToPixels({-3.5f, 6.3f})), 1);
    ASSERT_FALSE(list.batches.empty());
    EXPECT_EQ(list.batches.back().texture, nullptr);
    // The default colour has an alpha of 0.7, stored as 179.
    EXPECT_EQ(list.vertices.back().a, std::uint8_t(0.7f * 255 + 0.5f));
    CheckGrid([](Vec2 p) { return CircleEdge(p, {0.5f, 1.f}, 0.8f); });
}

TEST_F(SpriteMaskTest, SeveralHolesOverlappingAndCrossingTheEdge) {
    // The edge function returns the distance to the nearest hole edge. In the overlapping case it
    // also counts edges hidden inside the other hole, which only skips a few more points. The
    // nested case leaves out the circle, as it lies wholly within the box and has no visible edge.
    struct Case {
        const char* name;
        std::function<void(SpriteMask&)> setup;
        std::function<float(Vec2)> edge;
    } cases[] = {
        {"two apart",
         [](SpriteMask& m) { m.AddCircleHole({-1.5f, 2.f}, 0.6f); m.AddBoxHole({1.f, -2.f}, {2.f, 1.f}); },
         [](Vec2 p) { return std::min(CircleEdge(p, {-1.5f, 2.f}, 0.6f), BoxEdge(p, {1.f, -2.f}, {2.f, 1.f})); }},
        {"overlapping",
         [](SpriteMask& m) { m.AddCircleHole({0.f, 0.f}, 1.f); m.AddBoxHole({0.8f, 0.3f}, {1.5f, 2.5f}); },
         [](Vec2 p) { return std::min(CircleEdge(p, {0.f, 0.f}, 1.f), BoxEdge(p, {0.8f, 0.3f}, {1.5f, 2.5f})); }},
        {"side by side in one row",
         [](SpriteMask& m) { m.AddBoxHole({-2.f, 0.f}, {1.f, 1.f}); m.AddBoxHole({0.f, 0.2f}, {1.f, 1.f});
                             // The three holes share a band of heights, so a row at y = 0 meets
                             // them at -2.5 to -1.5, -0.5 to 0.5 and about 1.5 to 2.5, and must be
                             // covered in between.
                             m.AddCircleHole({2.f, -0.1f}, 0.5f); },
         [](Vec2 p) { return std::min({BoxEdge(p, {-2.f, 0.f}, {1.f, 1.f}), BoxEdge(p, {0.f, 0.2f}, {1.f, 1.f}),
                                       CircleEdge(p, {2.f, -0.1f}, 0.5f)}); }},
        {"past the screen edge",
         [](SpriteMask& m) { m.AddCircleHole({3.4f, 6.f}, 1.f); m.AddBoxHole({-3.6f, -3.f}, {1.f, 2.f}); },
         [](Vec2 p) { return std::min(CircleEdge(p, {3.4f, 6.f}, 1.f), BoxEdge(p, {-3.6f, -3.f}, {1.f, 2.f})); }},
        {"nested", [](SpriteMask& m) { m.AddBoxHole({0.f, 0.f}, {3.f, 3.f}); m.AddCircleHole({0.2f, 0.f}, 0.5f); },
         [](Vec2 p) { return BoxEdge(p, {0.f, 0.f}, {3.f, 3.f}); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one mask, so the holes of the previous case have to go first.
        mask->ClearHoles();
        c.setup(*mask);
        CheckGrid(c.edge);
    }
}

TEST_F(SpriteMaskTest, HolesFollowTheObjectAndTheAreaCanBeARect) {
    mask->transform()->SetLocalPosition({1.f, 2.f, 0.f});
    mask->transform()->SetLocalScale({2.f, 2.f, 1.f});
    mask->AddCircleHole({0.f, 0.f}, 0.5f);  // world: centre (1, 2), radius 1
    mask->AddBoxHole({0.f, -2.f}, {1.f, 0.5f}, 45.f);  // rotated in local space
    EXPECT_FALSE(mask->Covers({1.9f, 2.f}, {-10, -10, 20, 20}));
    EXPECT_TRUE(mask->Covers({2.1f, 2.f}, {-10, -10, 20, 20}));
    auto boxEdge = [](Vec2 p) {
        // Distance to the rotated box (world centre (1, -2), size 2 x 1, turned 45 degrees).
        Vec2 d = p - Vec2{1.f, -2.f};
        // Turning the point back by 45 degrees gives its position in the box's own axes, where the
        // plain box distance applies. An offset of (0.707, 0.707) becomes (1, 0), the middle of a
        // short side.
        float c = std::cos(-45.f * kDeg2Rad), s = std::sin(-45.f * kDeg2Rad);
        return BoxEdge({c * d.x - s * d.y, s * d.x + c * d.y}, {0, 0}, {2.f, 1.f});
    };
    CheckGrid([&](Vec2 p) { return std::min(CircleEdge(p, {1.f, 2.f}, 1.f), boxEdge(p)); });

    // The area is in world units and doesn't follow the object: despite its position and scale,
    // the sides stay at x = -2 and 2 and y = -3 and 3.
    mask->SetArea({-2.f, -3.f, 4.f, 6.f});
    EXPECT_FALSE(mask->fullScreen());
    const DrawList& list = Renderer::BuildFrame();
    DrawContext ctx{const_cast<DrawList&>(list), *cam};
    EXPECT_EQ(Coverage(list, ctx.ToPixels({-2.5f, 0.f})), 0);  // outside the rect
    EXPECT_EQ(Coverage(list, ctx.ToPixels({-1.5f, 0.f})), 1);
    CheckGrid([&](Vec2 p) {
        // The sides are treated as endless lines. Points near their extension outside the rect are
        // skipped too, which costs a few checks but can't cause a wrong one.
        float rectEdge = std::min({std::fabs(p.x + 2.f), std::fabs(p.x - 2.f), std::fabs(p.y + 3.f), std::fabs(p.y - 3.f)});
        return std::min({CircleEdge(p, {1.f, 2.f}, 1.f), boxEdge(p), rectEdge});
    });

    // Without holes the whole rect is one cover; a transparent colour draws nothing.
    mask->ClearHoles();
    // Two triangles of three corners each.
    EXPECT_EQ(mask->BuildTriangles(mask->area()).size(), 6u);
    mask->SetColor(Color::Clear());
    EXPECT_TRUE(Renderer::BuildFrame().indices.empty());
}

}  // namespace
