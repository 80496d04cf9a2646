#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/null/NullRenderBackend.h"
#include "engine/render/sdl/SdlWindow.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class RenderTest : public ovtest::WorldTest {
protected:
    Camera* MakeCamera() {
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(Vec2 a, Vec2 b, float eps = 0.01f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace

TEST(Letterbox, MapsBothWaysForWideTallAndExactOutputs) {
    struct Case {
        float w, h;
        float scale, x, y;
    } cases[] = {
        {540, 960, 0.5f, 0, 0},        // exact 9:16
        {1000, 960, 0.5f, 230, 0},     // wider: bars left and right
        {540, 1200, 0.5f, 0, 120},     // taller: bars top and bottom
        {2160, 3840, 2.f, 0, 0},       // HiDPI
    };
    for (auto& c : cases) {
        auto b = Letterbox::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(b.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.x, c.x);
        EXPECT_FLOAT_EQ(b.y, c.y);
        // The top-left output corner of the picture is the reference top-left (0, 1920).
        ExpectNear(b.ToReference({c.x, c.y}), {0, kReferenceHeight});
        ExpectNear(b.ToReference({c.x + 1080 * c.scale, c.y + 1920 * c.scale}), {kReferenceWidth, 0});
        for (Vec2 p : {Vec2{10, 20}, Vec2{540, 960}, Vec2{1079, 1}}) ExpectNear(b.ToReference(b.ToOutput(p)), p);
    }
    // A click on a bar maps outside the picture, never into it.
    auto b = Letterbox::Fit(1000, 960);
    EXPECT_LT(b.ToReference({100, 480}).x, 0.f);
}

TEST_F(RenderTest, CameraConversionsFollowOrthographicSizeAndViewport) {
    Camera* cam = MakeCamera();
    EXPECT_EQ(Camera::main(), cam);
    // 6.4 units half height: 150 px per unit at the reference, x in [-3.6, 3.6].
    Vec3 s = cam->WorldToScreenPoint({3.6f, 6.4f, 0});
    EXPECT_NEAR(s.x, 1080.f, 1e-3f);
    EXPECT_NEAR(s.y, 1920.f, 1e-3f);
    Vec3 w = cam->ScreenToWorldPoint({540.f + 150.f, 960.f - 300.f, 0});
    EXPECT_NEAR(w.x, 1.f, 1e-4f);
    EXPECT_NEAR(w.y, -2.f, 1e-4f);
    cam->SetOrthographicSize(12.8f);  // zoomed out: 75 px per unit
    EXPECT_NEAR(cam->WorldToScreenPoint({1, 0, 0}).x, 540.f + 75.f, 1e-3f);
    cam->transform()->SetPosition({2, 0, -10});
    EXPECT_NEAR(cam->WorldToViewportPoint({2, 0, 0}).x, 0.5f, 1e-5f);
    cam->SetRect({0.5f, 0.5f, 0.5f, 0.5f});  // a preview camera in the top-right quarter
    Vec3 v = cam->ViewportToScreenPoint({0.5f, 0.5f, 0});
    EXPECT_NEAR(v.x, 810.f, 1e-3f);
    EXPECT_NEAR(v.y, 1440.f, 1e-3f);
}

TEST_F(RenderTest, SpritesDrawInSortingOrderAndCullOutsideTheView) {
    MakeCamera();
    auto white = SpriteLibrary::White();
    auto make = [&](const char* name, Vec3 pos, int order) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(white);
        r->SetSortingOrder(order);
        r->SetColor({float(order) / 10.f, 0, 0, 1});
        return r;
    };
    make("front", {0, 0, 0}, 5);
    make("back", {1, 1, 0}, 1);
    make("far away", {50, 0, 0}, 3);
    const DrawList& list = Renderer::BuildFrame();
    // Background clear quad, then "back" (order 1), then "front" (order 5); the far one is culled.
    ASSERT_EQ(list.vertices.size(), 12u);
    EXPECT_EQ(list.vertices[4].r, std::uint8_t(0.1f * 255 + 0.5f));
    EXPECT_EQ(list.vertices[8].r, std::uint8_t(0.5f * 255 + 0.5f));
    // "front": a 1-unit white sprite at the origin covers 150 px around the centre.
    EXPECT_NEAR(list.vertices[8].x, 540.f - 75.f, 0.01f);
    EXPECT_NEAR(list.vertices[8].y, 960.f - 75.f, 0.01f);
}

TEST_F(RenderTest, NullBackendIsPresentedEveryFrameAndReportsAScreenshotAsFailed) {
    MakeCamera();
    GameObject::Create("sprite")->AddComponent<SpriteRenderer>()->SetSprite(SpriteLibrary::White());
    auto null = std::make_shared<NullRenderBackend>();
    Renderer::Install();
    Renderer::SetBackend(null);
    std::vector<std::pair<std::string, bool>> shots;
    Renderer::SetScreenshotListener([&](const std::string& path, bool ok) { shots.emplace_back(path, ok); });
    Renderer::RequestScreenshot("/tmp/never-written.png", Time::frameCount() + 2);
    Step(3);
    Renderer::SetBackend(nullptr);
    Renderer::SetScreenshotListener(nullptr);
    EXPECT_EQ(null->frames(), 3u);
    EXPECT_EQ(null->lastTriangles(), 4u);  // the clear quad and the sprite
    EXPECT_FALSE(Renderer::ScreenshotPending());
    EXPECT_EQ(shots, (std::vector<std::pair<std::string, bool>>{{"/tmp/never-written.png", false}}));
}

TEST_F(RenderTest, TiledBeamRepeatsTheSpriteAlongItsLength) {
    MakeCamera();
    auto* go = GameObject::Create("beam");
    auto* r = go->AddComponent<SpriteRenderer>();
    auto sprite = std::make_shared<Sprite>(*SpriteLibrary::White());
    sprite->pivot = {0.5f, 0.f};  // beams grow from their base
    r->SetSprite(sprite);
    r->SetDrawMode(SpriteRenderer::DrawMode::Tiled);
    r->SetSize({1.f, 2.5f});
    const DrawList& list = Renderer::BuildFrame();
    // Clear quad + three tiles (1, 1 and a half).
    EXPECT_EQ(list.vertices.size(), 16u);
    // The last tile ends 2.5 units (375 px) above the base.
    EXPECT_NEAR(list.vertices[12].y, 960.f - 375.f, 0.01f);
}

TEST_F(RenderTest, ScrollMaterialShiftsTextureWithOffset) {
    MakeCamera();
    auto* go = GameObject::Create("bg");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(SpriteLibrary::White());
    auto mat = std::make_shared<Material>(Material::Kind::ScrollTexture);
    mat->SetFloat("_OffsetY", 0.25f);
    mat->SetFloat("_Alpha", 0.5f);
    r->SetMaterial(mat);
    const DrawList& list = Renderer::BuildFrame();
    // The offset splits the one tile in two; alpha is halved.
    EXPECT_EQ(list.vertices.size(), 12u);
    EXPECT_EQ(list.vertices[4].a, 128);
}

TEST_F(RenderTest, ScrollMaterialAddsBothOffsetsAndKeepsTextureCoordinatesInRange) {
    MakeCamera();
    auto* go = GameObject::Create("bg");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(SpriteLibrary::White());
    r->SetDrawMode(SpriteRenderer::DrawMode::Tiled);
    r->SetSize({3.f, 2.f});
    auto mat = std::make_shared<Material>(Material::Kind::ScrollTexture);
    r->SetMaterial(mat);
    auto frame = [] {
        const DrawList& l = Renderer::BuildFrame();
        return std::vector<DrawVertex>(l.vertices.begin() + 4, l.vertices.end());  // without the clear quad
    };
    // "_OffsetY" + "_ScrollY" draws as the one summed offset (no time involved).
    mat->SetFloat("_OffsetY", 0.25f);
    mat->SetFloat("_ScrollY", 0.5f);
    auto both = frame();
    mat->SetFloat("_OffsetY", 0.75f);
    mat->SetFloat("_ScrollY", 0.f);
    auto single = frame();
    ASSERT_EQ(both.size(), single.size());
    for (std::size_t i = 0; i < both.size(); ++i) {
        EXPECT_NEAR(both[i].y, single[i].y, 1e-3f);
        EXPECT_NEAR(both[i].v, single[i].v, 1e-5f);
    }
    // A background-wide picture (7.2 units) over a wider, taller area, scrolled through many
    // offsets, with flips and mirrored columns: tile splits round, yet no coordinate may leave
    // [0, 1] (the SDL back-end drops the whole frame then).
    auto pic = std::make_shared<Sprite>(*SpriteLibrary::White());
    pic->pixelsPerUnit = pic->rect.width / 7.2f;
    r->SetSprite(pic);
    r->SetSize({7.2f, 25.6f});
    std::vector<float> offsets = {0.f, 1e-8f, -1e-8f, 0.9999999f, 1.f - 1e-7f, 2.0000002f};
    for (int i = 1; i < 40; ++i) offsets.push_back(float(i) * 0.0257f);
    for (bool flip : {false, true})
        for (bool mirror : {false, true})
            for (float ox : offsets)
                for (float oy : offsets) {
                    r->SetFlipX(flip);
                    r->SetFlipY(flip);
                    r->SetMirrorTilesX(mirror);
                    mat->SetFloat("_OffsetX", ox);
                    mat->SetFloat("_ScrollY", oy);
                    for (const DrawVertex& v : frame()) {
                        ASSERT_TRUE(v.u >= 0.f && v.u <= 1.f && v.v >= 0.f && v.v <= 1.f)
                            << "offset " << ox << ", " << oy << " flip " << flip << " mirror " << mirror;
                    }
                }
}

TEST_F(RenderTest, MirroredTilingFlipsEveryOtherColumn) {
    MakeCamera();
    auto* go = GameObject::Create("bg");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(SpriteLibrary::White());
    r->SetDrawMode(SpriteRenderer::DrawMode::Tiled);
    r->SetSize({3.f, 1.f});
    r->SetMirrorTilesX(true);
    const DrawList& list = Renderer::BuildFrame();
    ASSERT_EQ(list.vertices.size(), 16u);  // clear quad + three tiles
    const SpritePtr& w = SpriteLibrary::White();
    const float tw = float(w->texture->width());
    const float left = w->rect.x / tw, right = (w->rect.x + w->rect.width) / tw;
    // Each tile's top-left corner: plain, mirrored, plain.
    EXPECT_FLOAT_EQ(list.vertices[4].u, left);
    EXPECT_FLOAT_EQ(list.vertices[8].u, right);
    EXPECT_FLOAT_EQ(list.vertices[12].u, left);
}
