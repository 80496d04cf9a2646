/*
 * Draws small pictures off screen and compares chosen pixels with expected colours. The table test
 * fills a DrawList and has the CPU rasterizer paint it over blue. The camera tests share one scene
 * and one list of expected pixels, which must come out the same with no back-end, with the null
 * back-end and through an SDL window. The back-end is state shared through Renderer, so a test
 * that sets one takes it off again before its next assertion.
 */
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/null/NullRenderBackend.h"
#include "engine/render/sdl/SdlWindow.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// One expected pixel: column and row in the bitmap, then its colour as 8-bit channels.
struct Px {
    int x, y;
    std::uint8_t r, g, b, a;
};

// The corners run from (x0, y0) around to (x0, y1), and the texture coordinates follow them over
// the full 0 to 1 range, so the left half of the quad shows the left half of the texture. A null
// texture gives the plain colour.
void FillQuad(DrawList& list, Texture* tex, float x0, float y0, float x1, float y1, Color c, BlendMode blend) {
    Vec2 p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.Quad(tex, p, uv, c, blend);
}

// Positions must lie inside the bitmap. The default tolerance of 1 allows for rounding: half of
// 255 is 127.5, which may be stored as 127 or 128.
void ExpectPixels(const Bitmap& bmp, const std::vector<Px>& want, const std::string& what, int tolerance = 1) {
    for (const Px& w : want) {
        const std::uint8_t* p = bmp.at(w.x, w.y);
        std::uint8_t e[4] = {w.r, w.g, w.b, w.a};
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(int(p[k]), int(e[k]), tolerance) << what << " at (" << w.x << "," << w.y << ") channel " << k;
    }
}

}  // namespace

TEST(SoftwareRaster, FillsBlendsTexturesAndClipsLikeTheWindow) {
    // Both texels start as opaque red, so only the red and green bytes of the right one have to
    // change.
    Texture twoTone(Bitmap(2, 1, 0xFF0000FFu), "two-tone");
    std::uint8_t* right = twoTone.mutablePixels().at(1, 0);
    right[0] = 0, right[1] = 255;  // left texel red, right texel green
    const Color blue{0, 0, 1, 1};
    struct Case {
        const char* name;
        std::function<void(DrawList&)> draw;
        std::vector<Px> expect;
    } cases[] = {
        {"opaque quad covers its pixels only",
         [](DrawList& l) { FillQuad(l, nullptr, 2, 2, 6, 6, {1, 1, 1, 1}, BlendMode::Alpha); },
         {{3, 3, 255, 255, 255, 255}, {2, 5, 255, 255, 255, 255}, {1, 1, 0, 0, 255, 255}, {6, 6, 0, 0, 255, 255}}},
        {"half alpha mixes with what is below",
         [](DrawList& l) { FillQuad(l, nullptr, 0, 0, 8, 8, {1, 0, 0, 0.5f}, BlendMode::Alpha); },
         {{4, 4, 128, 0, 127, 255}}},
        {"additive adds and saturates",
         [](DrawList& l) {
             // Over the blue ground the first quad gives (0, 255, 255). The second adds green and
             // blue again, and both must stay at 255 instead of wrapping round.
             FillQuad(l, nullptr, 0, 0, 8, 8, {0, 1, 0, 1}, BlendMode::Additive);
             FillQuad(l, nullptr, 0, 0, 8, 8, {0, 1, 1, 1}, BlendMode::Additive);
         },
         {{4, 4, 0, 255, 255, 255}}},
        {"later batches draw on top",
         [](DrawList& l) {
             // The result depends on the order. Red replaces the blue, then green is added on the
             // left half, giving (255, 255, 0). The other way round, opaque red would hide the
             // green.
             FillQuad(l, nullptr, 0, 0, 8, 8, {1, 0, 0, 1}, BlendMode::Alpha);
             FillQuad(l, nullptr, 0, 0, 4, 8, {0, 1, 0, 1}, BlendMode::Additive);
         },
         {{1, 1, 255, 255, 0, 255}, {6, 1, 255, 0, 0, 255}}},
        {"texels times the vertex colour",
         [&](DrawList& l) { FillQuad(l, &twoTone, 0, 0, 8, 8, {1, 1, 1, 0.5f}, BlendMode::Alpha); },
         {{1, 4, 128, 0, 127, 255}, {6, 4, 0, 128, 127, 255}}},
        {"clip rect cuts a batch",
         [](DrawList& l) {
             // The clip leaves columns 0 to 3 open, so column 3 turns white while column 4 keeps
             // the blue ground, although the quad spans the full width.
             l.PushClip({0, 0, 4, 8});
             FillQuad(l, nullptr, 0, 0, 8, 8, {1, 1, 1, 1}, BlendMode::Alpha);
             l.PopClip();
         },
         {{3, 7, 255, 255, 255, 255}, {4, 0, 0, 0, 255, 255}}},
        {"counter-clockwise triangles fill as well",
         [](DrawList& l) {
             // With y pointing down, top left, bottom left, top right runs counter-clockwise. The
             // long side joins (0, 8) and (8, 0), so (1, 1) is inside and (7, 7) is outside.
             DrawVertex v[3] = {{0, 0, 255, 0, 0, 255, 0, 0}, {0, 8, 255, 0, 0, 255, 0, 0}, {8, 0, 255, 0, 0, 255, 0, 0}};
             int idx[3] = {0, 1, 2};
             l.Triangles(nullptr, v, 3, idx, 3, BlendMode::Alpha);
         },
         {{1, 1, 255, 0, 0, 255}, {7, 7, 0, 0, 255, 255}}},
        {"indices outside the vertices are skipped",
         [](DrawList& l) {
             DrawVertex v[3] = {{0, 0, 255, 0, 0, 255, 0, 0}, {8, 0, 255, 0, 0, 255, 0, 0}, {0, 8, 255, 0, 0, 255, 0, 0}};
             // Index 7 is past the three vertices, so the triangle must be dropped whole and (1,
             // 1) stays blue.
             int idx[3] = {0, 1, 7};
             l.Triangles(nullptr, v, 3, idx, 3, BlendMode::Alpha);
         },
         {{1, 1, 0, 0, 255, 255}}},
    };
    for (auto& c : cases) {
        // A new list and bitmap for each case keep earlier pixels and clips out of it.
        DrawList list;
        c.draw(list);
        Bitmap out(8, 8);
        RasterizeDrawList(list, blue, out);
        ExpectPixels(out, c.expect, c.name);
    }
}

namespace {

class RenderTargetTest : public ovtest::WorldTest {
protected:
    // The main camera at the origin, and off to the side a disabled camera over a white square
    // tinted red: 4 x 2 units seen, 16 target pixels per unit on a 64 x 32 target.
    Camera* BuildScene() {
        auto* main = GameObject::Create("Main Camera");
        // The tagged camera is the one the ordinary frame is built from, which the vertex count at
        // the end of the first camera test relies on.
        main->SetTag("MainCamera");
        main->AddComponent<Camera>();
        auto* camGo = GameObject::Create("Camera");
        camGo->transform()->SetPosition({100, 0, -10});
        auto* cam = camGo->AddComponent<Camera>();
        // A half height of 1 means 2 units over 32 rows, so 16 pixels per unit, and 64 columns
        // then show 4 units.
        cam->SetOrthographicSize(1.f);
        cam->SetBackgroundColor({0, 0, 1, 1});
        // This viewport applies to the window only. The off-screen picture must still fill the
        // whole target, and the rect must be unchanged afterwards.
        cam->SetRect({0.25f, 0.25f, 0.5f, 0.5f});
        // Disabled, the camera stays out of BuildFrame, yet RenderCamera still draws it when asked
        // directly.
        cam->SetEnabled(false);
        auto* item = GameObject::Create("Item");
        item->transform()->SetPosition({100, 0, 0});
        auto* r = item->AddComponent<SpriteRenderer>();
        r->SetSprite(SpriteLibrary::White());
        r->SetColor({1, 0, 0, 1});
        return cam;
    }
    // The one-unit square is centred on (32, 16) and reaches 8 pixels each way: columns 24 to 39,
    // rows 8 to 23. The red points include two near opposite corners, and the blue ones lie beyond
    // its sides.
    static std::vector<Px> Expected() {
        return {{32, 16, 255, 0, 0, 255}, {25, 9, 255, 0, 0, 255}, {38, 22, 255, 0, 0, 255},
                {22, 16, 0, 0, 255, 255}, {32, 5, 0, 0, 255, 255},  {1, 30, 0, 0, 255, 255}};
    }
};

}  // namespace

TEST_F(RenderTargetTest, CameraRendersOffScreenWithTheTargetsAspectAndLeavesTheFrameAlone) {
    Camera* cam = BuildScene();
    RenderTarget target(64, 32);
    ASSERT_TRUE(Renderer::RenderCamera(*cam, target));
    ExpectPixels(target.pixels(), Expected(), "without a back-end");
    EXPECT_EQ(cam->rect(), (engine::Rect{0.25f, 0.25f, 0.5f, 0.5f}));  // its own viewport is back

    // Through the null back-end: the same picture, drawn on the CPU.
    auto null = std::make_shared<NullRenderBackend>();
    Renderer::SetBackend(null);
    RenderTarget again(64, 32);
    // The result is kept and asserted only once the back-end is off, because a failing ASSERT
    // leaves the test at once and would leave the back-end set for later tests.
    bool ok = Renderer::RenderCamera(*cam, again);
    Renderer::SetBackend(nullptr);
    ASSERT_TRUE(ok);
    // No tolerance here: both pictures come from the same CPU drawing, so the bytes must be equal.
    EXPECT_EQ(again.pixels().rgba, target.pixels().rgba);

    // The frame holds only the main camera's clear quad: the disabled camera draws nowhere else
    // and the square lies outside the main view.
    EXPECT_EQ(Renderer::BuildFrame().vertices.size(), 4u);
}

TEST_F(RenderTargetTest, WindowTargetTextureMatchesTheCpuPicture) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // The text is copied because setenv may invalidate the pointer from getenv. The pointer itself
    // is later tested only for null, which tells an unset variable from an empty one.
    std::string saved = before ? before : "";
    // The dummy driver lets SDL open a window on a machine without a display. The variable is put
    // back right after opening, before the test can skip, so later tests don't inherit it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = SdlWindow::Open("render target", 64, 64, false);
    if (before) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    if (!window) GTEST_SKIP() << "SDL's dummy video driver is not available";
    Camera* cam = BuildScene();
    Renderer::SetBackend(window);
    RenderTarget target(64, 32);
    bool ok = Renderer::RenderCamera(*cam, target);
    // Back-end, window and cached sprites are released before the first assertion, so a failed
    // render can't carry them into the next test.
    Renderer::SetBackend(nullptr);
    window.reset();
    SpriteLibrary::Clear();
    ASSERT_TRUE(ok);
    ExpectPixels(target.pixels(), Expected(), "through the window's renderer");
}
