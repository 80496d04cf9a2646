#pragma once
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/TestWorld.h"

namespace uitest {

using namespace engine;

inline RectTransform* RT(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A canvas with helpers to place boxes by their screen rectangle (reference pixels, y up).
class UiTest : public ovtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::Init({});
        ui::Install();
        Input::Reset();
        Input::ClearBackends();
        EventSystem::current().Reset();
        canvas = ui::CreateCanvas("Canvas", 0);
    }
    void TearDown() override {
        Input::Reset();
        WorldTest::TearDown();
    }
    // A box at an absolute screen rectangle, under `parent` (the canvas by default).
    GameObject* Box(const std::string& name, Rect screen, GameObject* parent = nullptr, bool image = true) {
        GameObject* go = ui::CreateRect(name, (parent ? parent : canvas)->transform());
        auto* rt = RT(go);
        rt->Place({0.5f, 0.5f}, {0, 0}, {0, 0}, screen.size());
        Vec3 p = rt->position();
        rt->SetAnchoredPosition(rt->anchoredPosition() + Vec2{screen.x - p.x, screen.y - p.y});
        if (image) go->AddComponent<Image>();
        return go;
    }
    // A masked scroll view at `screen` whose content (`contentSize`, hung from the top centre)
    // starts at the top.
    struct ScrollView {
        GameObject* view;
        GameObject* content;
        ScrollRect* scroll;
    };
    ScrollView MakeScrollView(Rect screen, Vec2 contentSize) {
        GameObject* view = Box("View", screen);
        view->AddComponent<RectMask2D>();
        GameObject* content = ui::CreateRect("Content", view->transform());
        RT(content)->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, contentSize);
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(RT(content));
        scroll->SetViewport(RT(view));
        return {view, content, scroll};
    }
    static void Down(Vec2 p) { Input::Inject({PointerEvent::Kind::Down, p, 0}); }
    static void Move(Vec2 p) { Input::Inject({PointerEvent::Kind::Move, p, 0}); }
    static void Up(Vec2 p) { Input::Inject({PointerEvent::Kind::Up, p, 0}); }
    // Press and release at a point over two frames.
    void Tap(Vec2 p) {
        Move(p);
        Down(p);
        Step();
        Up(p);
        Step();
    }
    GameObject* canvas = nullptr;
};

}  // namespace uitest
