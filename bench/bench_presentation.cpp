// Per-frame cost of the presentation components: particle simulation and drawing, the mask cover.
// Then the pixels a frame asks for: "ratio overdraw V" (the area the draw list of a busy headless
// play frame covers, over the screen's area) and, when a display is there, the draw calls of a
// stress scene of sprites in a window ("drawcalls stress_window V").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/Application.h"
#include "engine/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlWindow.h"
#include "game/base/Tag.h"
#include "game/flow/GameController.h"
#include "bench/ReturningSession.h"

using namespace engine;

// Times one simulation step plus the filling of a draw list at a steady particle count. Nothing is
// sent to a window, so the figure is processor work only.
static void BM_ParticleStepAndDraw(benchmark::State& state) {
    World::Reset();
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    auto* go = GameObject::Create("fx");
    // The object stays inactive until all settings are in place, so the system does not become
    // active with its default values.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    // Births of N per second with a life of one second level off at about N living particles,
    // which is also the cap.
    ps->main.maxParticles = int(state.range(0));
    ps->main.startLifetime = 1.f;
    ps->emission.rateOverTime = float(state.range(0));
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = AnimationCurve::Linear(1.f, 0.f);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = {{{0.f, Color::White()}, {1.f, Color::Clear()}}};
    go->SetActive(true);
    // 120 steps are two seconds, twice a particle's life, so births and deaths balance before
    // timing starts.
    for (int i = 0; i < 120; ++i) ps->Simulate(1.f / 60.f);
    DrawList list;
    DrawContext ctx{list, *cam};
    for (auto _ : state) {
        ps->Simulate(1.f / 60.f);
        // Without the clear, each iteration would append to the last one's vertices and the list
        // would grow without end.
        list.Clear();
        ps->Emit(ctx);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["particles"] = ps->particleCount();
    World::Reset();
}
BENCHMARK(BM_ParticleStepAndDraw)->Arg(100)->Arg(1000)->Arg(5000);

static void BM_MaskCover(benchmark::State& state) {
    World::Reset();
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    auto* mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
    // Neighbouring centres are about 1.33 apart (1.3 across, 0.3 up), less than the two radii of
    // 0.8 together, so each hole overlaps the next and the cover has to deal with joined shapes.
    for (int i = 0; i < state.range(0); ++i) mask->AddCircleHole({-2.f + 1.3f * float(i), 0.3f * float(i)}, 0.8f);
    DrawList list;
    DrawContext ctx{list, *cam};
    for (auto _ : state) {
        list.Clear();
        mask->Emit(ctx);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["triangles"] = double(list.indices.size() / 3);
    World::Reset();
}
BENCHMARK(BM_MaskCover)->Arg(1)->Arg(2)->Arg(4);

namespace {

// Area of the triangle (a, b, c) inside the rectangle [x0, x1] x [y0, y1].
double ClippedArea(Vec2 a, Vec2 b, Vec2 c, float x0, float y0, float x1, float y1) {
    // Cuts the triangle by one side of the rectangle at a time, each pass working on the polygon
    // the previous one left. A triangle wholly outside ends as an empty polygon, whose loops do
    // not run, and gives 0.
    std::vector<Vec2> poly{a, b, c}, next;
    auto clip = [&](auto inside, auto cross) {
        next.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
            const bool pin = inside(p), qin = inside(q);
            if (pin) next.push_back(p);
            // An edge with one end inside and one outside adds the point where it meets the
            // border, after the inside start point if there is one, which keeps the corners in
            // order around the polygon.
            if (pin != qin) next.push_back(cross(p, q));
        }
        poly.swap(next);
    };
    // Called only for edges whose ends lie on different sides of the border, so the divisor is not
    // zero.
    auto atX = [](Vec2 p, Vec2 q, float x) { float t = (x - p.x) / (q.x - p.x); return Vec2{x, p.y + t * (q.y - p.y)}; };
    auto atY = [](Vec2 p, Vec2 q, float y) { float t = (y - p.y) / (q.y - p.y); return Vec2{p.x + t * (q.x - p.x), y}; };
    clip([&](Vec2 p) { return p.x >= x0; }, [&](Vec2 p, Vec2 q) { return atX(p, q, x0); });
    clip([&](Vec2 p) { return p.x <= x1; }, [&](Vec2 p, Vec2 q) { return atX(p, q, x1); });
    clip([&](Vec2 p) { return p.y >= y0; }, [&](Vec2 p, Vec2 q) { return atY(p, q, y0); });
    clip([&](Vec2 p) { return p.y <= y1; }, [&](Vec2 p, Vec2 q) { return atY(p, q, y1); });
    double area = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        // Shoelace sum; the absolute value below makes the winding irrelevant. The triangle (0,0),
        // (4,0), (0,4) cut at x <= 2 becomes (0,0), (2,0), (2,2), (0,4): the terms are 0 + 4 + 8 +
        // 0 = 12, so the area is 6.
        area += double(p.x) * q.y - double(q.x) * p.y;
    }
    return std::abs(area) * 0.5;
}

// The pixel area of the screen each batch's triangles cover (inside its clip), summed.
double CoveredArea(const DrawList& list) {
    // Overlapping triangles are each counted in full, and that repetition is what makes the total
    // a measure of overdraw.
    double total = 0;
    for (const auto& b : list.batches) {
        float x0 = 0, y0 = 0, x1 = kReferenceWidth, y1 = kReferenceHeight;
        // A negative width means the batch has no clip and may cover the whole reference screen. A
        // clip lying off the screen leaves x0 > x1 or y0 > y1, which ClippedArea turns into 0.
        if (b.clip.width >= 0) {
            x0 = std::max(x0, b.clip.x), y0 = std::max(y0, b.clip.y);
            x1 = std::min(x1, b.clip.xMax()), y1 = std::min(y1, b.clip.yMax());
        }
        // Testing i + 2 skips an incomplete last triangle, and adding rather than subtracting
        // keeps an empty batch from wrapping the unsigned count.
        for (std::uint32_t i = b.firstIndex; i + 2 < b.firstIndex + b.indexCount; i += 3) {
            const DrawVertex& p = list.vertices[std::size_t(list.indices[i])];
            const DrawVertex& q = list.vertices[std::size_t(list.indices[i + 1])];
            const DrawVertex& r = list.vertices[std::size_t(list.indices[i + 2])];
            total += ClippedArea({p.x, p.y}, {q.x, q.y}, {r.x, r.y}, x0, y0, x1, y1);
        }
    }
    return total;
}

// Negative until the play benchmark has run; main prints the overdraw lines only from 0 up, so a
// filter that leaves that benchmark out prints none.
double g_overdraw = -1;
std::map<std::string, double> g_areaBySource;

// Looks only for a controller and at least one object tagged as an enemy; the game status is not
// asked.
bool Playing() {
    return App::GameController::Instance() &&
           !engine::GameObject::FindGameObjectsWithTag(App::Tag::Unit::Enemy).empty();
}

// A headless play of a returning player with the pilot, 25 s into the first stage; the frame's draw list is measured.
void BM_BusyPlayFrameDrawList(benchmark::State& state) {
    for (auto _ : state) {
        auto session = ovbench::BootReturningPlayer("overdraw", "Boot", true);
        int frames = 0;
        // The count starts at the boot. The loop ends at the first frame past 1,500 with an enemy
        // present, or at 5,400 frames, when the frame is measured as it stands.
        while (frames < 90 * 60 && !(Playing() && frames > 25 * 60)) {
            engine::FrameLoop::Step(1.f / 60.f);
            ++frames;
        }
        const DrawList& list = Renderer::BuildFrame();
        // 1.0 means an area equal to one full screen.
        g_overdraw = CoveredArea(list) / double(kReferenceWidth * kReferenceHeight);
        g_areaBySource.clear();
        for (const auto& b : list.batches) {
            // The batch's indices point into the shared arrays, so its one-batch list needs both
            // of them whole.
            DrawList one;
            one.vertices = list.vertices;
            one.indices = list.indices;
            one.batches = {b};
            g_areaBySource[b.texture ? b.texture->source() : "(untextured)"] +=
                CoveredArea(one) / double(kReferenceWidth * kReferenceHeight);
        }
        state.counters["batches"] = double(list.batches.size());
        state.counters["overdraw"] = g_overdraw;
    }
}
BENCHMARK(BM_BusyPlayFrameDrawList)->Iterations(1)->Unit(benchmark::kMillisecond);

// 5,000 player shells, 500 enemies and 1,000 enemy shells as sprites, drawn in a window.
int StressDrawCalls() {
    // The -1 here and below tells main to leave out the draw call line, so a machine without a
    // display still finishes normally.
    if (!std::getenv("DISPLAY")) return -1;
    engine::InitAssets("");
    auto window = SdlWindow::Open("bench", 540, 960, false);
    if (!window) return -1;
    World::Reset();
    auto* camGo = GameObject::Create("cam");
    auto* cam = camGo->AddComponent<Camera>();
    // Half the view's height: 19.2 units tall and, in the 540 x 960 window, 10.8 wide. The
    // positions below are spread over just that area, so every sprite's centre is in view.
    cam->SetOrthographicSize(9.6f);
    const char* shells[] = {"shell/ball", "shell/bullet", "shell/needle"};
    const char* enemies[] = {"enemy/drone", "enemy/wasp", "enemy/saucer", "enemy/crab"};
    const char* enemyShells[] = {"enemyshell/round", "enemyshell/needle"};
    unsigned seed = 1;
    // A fixed seed gives the same scene on each run. The first call turns seed 1 into 1103527590,
    // whose bits 8 to 23 are 50814; over 65535 that is 0.775, so the first x is about 2.97.
    auto rnd = [&] { seed = seed * 1103515245u + 12345u; return float((seed >> 8) & 0xFFFF) / 65535.f; };
    auto add = [&](const char* path) {
        auto* go = GameObject::Create("s");
        go->transform()->SetPosition({(rnd() - 0.5f) * 10.8f, (rnd() - 0.5f) * 19.2f, 0.f});
        go->AddComponent<SpriteRenderer>()->SetSprite(SpriteLibrary::Get(path));
    };
    // Cycling through the paths makes neighbours in creation order use different sprites, so
    // batching gets no ready-made runs of one image.
    for (int i = 0; i < 5000; ++i) add(shells[i % 3]);
    for (int i = 0; i < 500; ++i) add(enemies[i % 4]);
    for (int i = 0; i < 1000; ++i) add(enemyShells[i % 2]);
    for (int i = 0; i < 3; ++i) window->Present(Renderer::BuildFrame(), Color::Black());
    const int calls = window->drawCalls();
    std::printf("stress scene in a window: %zu batches in the draw list, %d draw calls, %d sprite pages\n",
                Renderer::BuildFrame().batches.size(), calls, window->spritePages());
    World::Reset();
    return calls;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (g_overdraw >= 0) {
        // The area comes first in the pair, so the reversed sort puts the largest first; twelve at
        // most are printed.
        std::vector<std::pair<double, std::string>> top;
        for (auto& [src, a] : g_areaBySource) top.push_back({a, src});
        std::sort(top.rbegin(), top.rend());
        std::printf("\nscreens of area covered, by texture (busy play frame):\n");
        for (std::size_t i = 0; i < top.size() && i < 12; ++i) std::printf("  %6.2f  %s\n", top[i].first, top[i].second.c_str());
        std::printf("ratio overdraw %.3f\n", g_overdraw);
    }
    // Runs after the benchmarks, whatever filter was given, since it is a count and not a timing.
    const int calls = StressDrawCalls();
    if (calls >= 0) std::printf("drawcalls stress_window %d\n", calls);
    benchmark::Shutdown();
    return 0;
}
