/*
 * Measures three costs of the UI code: wrapping a long text, finding what lies under a point, and
 * drawing a whole canvas. The raycast and draw runs share one card grid, built before the timed
 * loop so that its construction is not counted, and reset the world when they end. The text run
 * needs no objects and calls the layout function directly.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// A screen like the equipment list: a canvas with a grid of cards (image, frame, two labels).
GameObject* BuildCards(int cards) {
    World::Reset();
    GameObject* canvas = ui::CreateCanvas("Canvas");
    for (int i = 0; i < cards; ++i) {
        GameObject* card = ui::CreateRect("Card", canvas->transform());
        auto* rt = static_cast<RectTransform*>(card->transform());
        // Four cards to a row, 250 apart, with y negative because the anchor is the top-left
        // corner. Card 5 is column 1, row 1: x = 290, y = -290.
        rt->Place({0, 1}, {0, 1}, {float(40 + (i % 4) * 250), -float(40 + (i / 4) * 250)}, {220, 220});
        card->AddComponent<Image>();
        card->AddComponent<Button>();
        GameObject* frame = ui::CreateRect("Frame", card->transform());
        static_cast<RectTransform*>(frame->transform())->Stretch();
        frame->AddComponent<Image>()->SetRaycastTarget(false);
        for (int k = 0; k < 2; ++k) {
            GameObject* lab = ui::CreateRect("Label", card->transform());
            // The second label is shifted by 100 but keeps the same height: 220 - 8 - 100 = 112,
            // then 220 - 108 - 0 = 112.
            static_cast<RectTransform*>(lab->transform())->Stretch({8, 8.f + 100.f * float(k)}, {8, 100.f - 100.f * float(k)});
            auto* t = lab->AddComponent<Text>();
            t->SetFont("Font/en");
            t->SetFontSize(32);
            t->SetText(k == 0 ? "Lv 120" : "12.3 Million");
        }
    }
    return canvas;
}

void BM_LayoutWrappedJapanese(benchmark::State& state) {
    TextSettings st;
    st.font = Font::Get("Font/ja", 44);
    st.rect = {0, 0, 900, 2000};
    std::u32string text = DecodeUtf8("ボスを倒すと次のステージへ進みます。武器を強化して、より多くのコインを集めよう！");
    std::u32string longText;
    for (int i = 0; i < state.range(0); ++i) longText += text;
    for (auto _ : state) benchmark::DoNotOptimize(LayoutText(st, longText));
    // Counts code points, not UTF-8 bytes, so the reported rate is characters laid out per second.
    state.SetItemsProcessed(state.iterations() * std::int64_t(longText.size()));
}
BENCHMARK(BM_LayoutWrappedJapanese)->Arg(1)->Arg(8);

void BM_RaycastCards(benchmark::State& state) {
    BuildCards(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ui::RaycastAll({500, 1500}));
    World::Reset();
}
BENCHMARK(BM_RaycastCards)->Arg(24)->Arg(96);

void BM_DrawCards(benchmark::State& state) {
    BuildCards(int(state.range(0)));
    DrawList list;
    ui::DrawCanvases(list);  // glyphs into the atlas once
    for (auto _ : state) {
        // Without this the list would grow with each iteration, and the triangle count below would
        // not be that of a single frame.
        list.Clear();
        ui::DrawCanvases(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["triangles"] = double(list.indices.size() / 3);
    World::Reset();
}
BENCHMARK(BM_DrawCards)->Arg(24)->Arg(96);

}  // namespace

BENCHMARK_MAIN();
