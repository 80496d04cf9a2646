// Save() and Load() of a large save tree: 1,000 owned weapons and 1,000 shown text ids. Prints
// "ratio saveload_over_json V": the in-memory save and load (JSON text, record stream, cipher, and
// back to the records) over parsing and printing the same JSON text with the JSON library alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/numbers/CustomInteger.h"
#include "game/data/DataAppSettings.h"
#include "game/save/SaveDataJson.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveManager.h"

#include "TimingReporter.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "ov_bench_save_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

void Fill(App::SaveManager& save) {
    auto& game = save.Game();
    game.WeaponList.clear();
    for (int i = 0; i < 1000; ++i) game.WeaponList.push_back({i, static_cast<std::uint64_t>(1000 + i * 37)});
    for (int i = 0; i < 1000; ++i) game.ScenarioFlag.TextId.push_back("Text_Event_" + std::to_string(i));
    game.SetScore(App::CustomInteger("123456789012345678901234567890"));
    game.SetCoin(App::CustomInteger("98765432109876543210987654321"));
}

void BM_Save(benchmark::State& state) {
    Folder folder;
    App::SaveManager save(folder.path, App::DataAppSettings{});
    save.Awake();
    Fill(save);
    for (auto _ : state) {
        if (!save.Save()) state.SkipWithError("save failed");
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(folder.path / "game.bin"));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    Folder folder;
    App::SaveManager save(folder.path, App::DataAppSettings{});
    save.Awake();
    Fill(save);
    save.Save();
    for (auto _ : state) {
        if (!save.Load(0)) state.SkipWithError("load failed");
    }
    benchmark::DoNotOptimize(save.Game().WeaponList.size());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

// The in-memory part of a save (JSON, record stream, cipher), without the flushed file write.
void BM_EncodeOnly(benchmark::State& state) {
    Folder folder;
    App::SaveManager save(folder.path, App::DataAppSettings{});
    save.Awake();
    Fill(save);
    App::SaveManager::SaveData data;
    data.Game = save.Game();
    const App::DataAppSettings settings;
    for (auto _ : state) {
        auto bytes = Core::SaveFile::Encode(App::SaveDataJson::ToJson(data), settings.SaveKey, settings.SaveIV);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_EncodeOnly)->Unit(benchmark::kMicrosecond);

// The in-memory part of a load: decipher, record stream, JSON to the records.
void BM_DecodeOnly(benchmark::State& state) {
    Folder folder;
    App::SaveManager save(folder.path, App::DataAppSettings{});
    save.Awake();
    Fill(save);
    App::SaveManager::SaveData data;
    data.Game = save.Game();
    const App::DataAppSettings settings;
    const auto bytes = Core::SaveFile::Encode(App::SaveDataJson::ToJson(data), settings.SaveKey, settings.SaveIV);
    for (auto _ : state) {
        auto loaded = App::SaveDataJson::FromJson(Core::SaveFile::Decode(bytes, settings.SaveKey, settings.SaveIV));
        benchmark::DoNotOptimize(loaded.Game.WeaponList.data());
    }
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMicrosecond);

// The JSON library alone: parse the same text into its tree and print it again.
void BM_JsonParsePrint(benchmark::State& state) {
    Folder folder;
    App::SaveManager save(folder.path, App::DataAppSettings{});
    save.Awake();
    Fill(save);
    App::SaveManager::SaveData data;
    data.Game = save.Game();
    const std::string text = App::SaveDataJson::ToJson(data);
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(text);
        auto printed = tree.dump();
        benchmark::DoNotOptimize(printed.data());
    }
}
BENCHMARK(BM_JsonParsePrint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ovbench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double json = reporter.Get("BM_JsonParsePrint");
    const double ours = reporter.Get("BM_EncodeOnly") + reporter.Get("BM_DecodeOnly");
    if (json > 0 && reporter.Get("BM_EncodeOnly") > 0 && reporter.Get("BM_DecodeOnly") > 0)
        std::printf("ratio saveload_over_json %.3f\n", ours / json);
    benchmark::Shutdown();
    return 0;
}
