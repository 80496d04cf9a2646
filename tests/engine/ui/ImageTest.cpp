#include <gtest/gtest.h>

#include <cmath>
#include <memory>


#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "tests/support/UiTest.h"

namespace {

using namespace engine;
using uitest::RT;

// Area covered by the triangles of a draw list (pixels).
float Area(const DrawList& l) {
    float a = 0.f;
    for (std::size_t i = 0; i + 2 < l.indices.size(); i += 3) {
        const DrawVertex& p = l.vertices[std::size_t(l.indices[i])];
        const DrawVertex& q = l.vertices[std::size_t(l.indices[i + 1])];
        const DrawVertex& r = l.vertices[std::size_t(l.indices[i + 2])];
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

// A 100 x 60 sprite with 10 px borders (left, bottom, right, top = 10, 20, 30, 5).
SpritePtr BorderSprite() {
    auto sp = std::make_shared<Sprite>();
    sp->texture = std::make_shared<Texture>(Bitmap(100, 60), "test");
    sp->rect = {0, 0, 100, 60};
    sp->border[0] = 10;
    sp->border[1] = 20;
    sp->border[2] = 30;
    sp->border[3] = 5;
    return sp;
}

class ImageTest : public uitest::UiTest {
protected:
    DrawList Draw() {
        DrawList l;
        ui::DrawCanvases(l);
        return l;
    }
};

TEST_F(ImageTest, TypesCoverTheRightArea) {
    GameObject* go = Box("Image", {100, 100, 400, 200});
    auto* img = go->GetComponent<Image>();
    EXPECT_NEAR(Area(Draw()), 400.f * 200.f, 1.f) << "plain colour: the whole rectangle";

    // Sliced: nine quads, the corners keep the border sizes.
    img->SetSprite(BorderSprite());
    img->SetType(Image::Type::Sliced);
    DrawList l = Draw();
    EXPECT_EQ(l.indices.size(), 9u * 6u);
    EXPECT_NEAR(Area(l), 400.f * 200.f, 1.f);
    // First quad: the bottom-left corner, 10 x 20 at (100, 100) in y-up pixels.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 4; ++i) {
        const auto& v = l.vertices[std::size_t(i)];
        minX = std::min(minX, v.x); maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y); maxY = std::max(maxY, v.y);
    }
    EXPECT_FLOAT_EQ(maxX - minX, 10.f);
    EXPECT_FLOAT_EQ(maxY - minY, 20.f);
    EXPECT_FLOAT_EQ(maxY, 1920.f - 100.f);
    // Smaller than its borders: they shrink together and still cover the rectangle.
    RT(go)->SetSizeDelta({20, 10});
    EXPECT_NEAR(Area(Draw()), 20.f * 10.f, 0.1f);
    RT(go)->SetSizeDelta({400, 200});

    // Filled: the fill amount of the area, for every method.
    img->SetType(Image::Type::Filled);
    // Radial fills split by angle, not by area: the expected areas are the swept polygons.
    const float wedge36 = 0.5f * 100.f * (100.f / std::tan(54.f * kDeg2Rad));  // left out of a 324-degree sweep
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float area;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.3f, 24000.f},
        {Image::FillMethod::Horizontal, 1, 0.3f, 24000.f},
        {Image::FillMethod::Vertical, 0, 0.6f, 48000.f},
        {Image::FillMethod::Radial360, 2, 0.25f, 20000.f},        // from the top to the right edge's middle
        {Image::FillMethod::Radial360, 0, 0.9f, 80000.f - wedge36},
        {Image::FillMethod::Radial180, 0, 0.5f, 40000.f},         // a half of the half-turn: the left half
        {Image::FillMethod::Radial90, 0, 0.5f, 20000.f},          // 45 degrees from the corner
        {Image::FillMethod::Radial360, 1, 0.f, 0.f},
    };
    for (auto& c : cases) {
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillAmount(c.amount);
        EXPECT_NEAR(Area(Draw()), c.area, 2.f) << int(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
    // A horizontal fill from the right keeps the right edge.
    img->SetFillMethod(Image::FillMethod::Horizontal);
    img->SetFillOrigin(1);
    img->SetFillAmount(0.25f);
    l = Draw();
    float right = -1e9f;
    for (auto& v : l.vertices) right = std::max(right, v.x);
    EXPECT_FLOAT_EQ(right, 500.f);

    // Preserving the aspect fits the sprite inside the rectangle, placed by the pivot.
    img->SetType(Image::Type::Simple);
    img->SetPreserveAspect(true);
    Rect d = img->drawRect();
    EXPECT_FLOAT_EQ(d.height, 200.f);
    EXPECT_FLOAT_EQ(d.width, 200.f * 100.f / 60.f);
    EXPECT_FLOAT_EQ(d.x, 0.f) << "pivot at the left";
}

TEST_F(ImageTest, ButtonClicksAlsoArriveAsAStream) {
    GameObject* go = Box("Button", {100, 100, 200, 100});
    auto* b = go->AddComponent<Button>();
    std::vector<std::string> order;
    b->OnClick([&] { order.push_back("listener"); });
    auto sub = b->OnClickAsObservable().Subscribe([&](const Unit&) { order.push_back("stream"); });
    Tap({150, 150});
    EXPECT_EQ(order, (std::vector<std::string>{"listener", "stream"}));
    b->Press();
    EXPECT_EQ(order.size(), 4u);
    bool completed = false;
    auto sub2 = b->OnClickAsObservable().Subscribe([](const Unit&) {}, [&] { completed = true; });
    World::DestroyImmediate(go);
    EXPECT_TRUE(completed) << "the stream completes with its button";
}

}  // namespace
