// Opening the equipment screen with many owned weapons: the grid of cards is built from the card
// template and sorted, against building the same number of plain UI images.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/TimingReporter.h"
#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/GameRegistry.h"
#include "game/ui/UIManager.h"
#include "game/view/Equipment.h"
#include "game/tables/WeaponManager.h"

namespace {

// Owned weapons: the roster over and over, at growing levels.
std::vector<App::WeaponParameterPtr> Owned(int n) {
    std::vector<App::WeaponParameterPtr> list;
    const auto rows = App::WeaponManager::GetValidWeaponData();
    // Rows are reused in turn: with 3 rows and n = 5 the picks are 0, 1, 2, 0, 1, and the second
    // arguments are 1, 8, 15, 22, 29. An empty roster ends the loop at once, before the modulo
    // could divide by zero.
    for (int i = 0; i < n && !rows.empty(); ++i)
        list.push_back(App::WeaponManager::GetWeaponData(rows[std::size_t(i) % rows.size()]->No, std::uint64_t(1 + i * 7)));
    return list;
}

// Engine, assets, game types and weapon table are set up before the template is instantiated.
// Returns null when the template can't be built or lacks the Equipment component. Callers finish
// with the pointer before they reset the world.
App::View::Equipment* MakeScreen() {
    engine::World::Reset();
    engine::Engine::Init({});
    engine::InitAssets(engine::Resources::DefaultRoot());
    App::RegisterGameTypes();
    // Owned reads its rows through WeaponManager, so the benchmarks call it only after MakeScreen.
    App::WeaponManager::SetInstance(App::WeaponManager::Load());
    engine::GameObject* canvas = engine::ui::CreateCanvas("CanvasUI");
    canvas->AddComponent<App::UIManager>();
    engine::GameObject* go = engine::Instantiate("UI/Equipment", canvas->transform());
    return go ? go->GetComponent<App::View::Equipment>() : nullptr;
}

void BM_OpenEquipmentGrid(benchmark::State& state) {
    App::View::Equipment* screen = MakeScreen();
    if (!screen) {
        state.SkipWithError("UI/Equipment could not be built");
        return;
    }
    // Filled outside the loop, so making the weapon list is not part of the figure.
    screen->_WeaponList = Owned(int(state.range(0)));
    for (auto _ : state) {
        screen->_IsCreate = false;  // a new owned list
        // Building and one sort by rarity are timed together, as both belong to opening the
        // screen.
        screen->CreateList();
        screen->_SortType = App::View::SortType::Rarity;
        screen->Sort();
        benchmark::DoNotOptimize(screen->_ItemList.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::World::Reset();
}
// main looks the result up as "BM_OpenEquipmentGrid/1000"; with another argument here it would
// find nothing and print no ratio.
BENCHMARK(BM_OpenEquipmentGrid)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PlainImages(benchmark::State& state) {
    engine::World::Reset();
    engine::GameObject* canvas = engine::ui::CreateCanvas("Canvas");
    engine::GameObject* content = engine::ui::CreateRect("Content", canvas->transform());
    std::vector<engine::GameObject*> made;
    for (auto _ : state) {
        // Removes the previous pass's images so that the parent never holds more than one batch.
        // This is inside the timed loop, so each pass after the first pays for destroying as well
        // as creating.
        for (auto* go : made) engine::DestroyImmediate(go);
        made.clear();
        for (int i = 0; i < state.range(0); ++i) {
            engine::GameObject* go = engine::ui::CreateRect("Image", content->transform());
            go->AddComponent<engine::Image>();
            made.push_back(go);
        }
        benchmark::DoNotOptimize(made.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_PlainImages)->Arg(1000)->Unit(benchmark::kMillisecond);

// The grid is built once before the loop, leaving only the sort to be timed.
void BM_SortOnly(benchmark::State& state) {
    App::View::Equipment* screen = MakeScreen();
    if (!screen) return;
    screen->_WeaponList = Owned(int(state.range(0)));
    screen->CreateList();
    int k = 0;
    for (auto _ : state) {
        // Cycles through the sort types with values 0, 1 and 2, so that successive passes order by
        // a different key instead of sorting a list already in order.
        screen->_SortType = static_cast<App::View::SortType>(k++ % 3);
        screen->Sort();
    }
    engine::World::Reset();
}
BENCHMARK(BM_SortOnly)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ovbench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double grid = reporter.Get("BM_OpenEquipmentGrid/1000");
    const double plain = reporter.Get("BM_PlainImages/1000");
    // Get returns 0 for a benchmark that did not run, so a filtered run prints no comparison. Both
    // times come in the unit of their benchmark, and the "ms" in the text holds only while both
    // are registered in milliseconds.
    if (grid > 0 && plain > 0) {
        std::printf("\n1000 owned weapons: grid build and sort %.2f ms, 1000 plain images %.2f ms\n", grid, plain);
        std::printf("ratio equipment_grid_vs_plain_images %.2f\n", grid / plain);
    }
    return 0;
}
