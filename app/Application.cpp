#include "app/Application.h"
#include "app/EconomyReport.h"
#include "app/Pilot.h"
#include "engine/core/GameObject.h"
#include "game/base/Tag.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>
#include <cstdio>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Font.h"
#include "game/GameRegistry.h"
#include "game/base/Utility.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "game/settings/GameSettings.h"
#include "game/text/TextData.h"

namespace ov {

namespace {

struct FrameStats {
    std::vector<double> frameMs;
    void Print() const {
        if (frameMs.empty()) return;
        auto sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        auto pct = [&](double p) { return sorted[std::min(sorted.size() - 1, std::size_t(p * double(sorted.size())))]; };
        std::printf("frames: %zu  frame ms p50 %.3f  p90 %.3f  p99 %.3f  max %.3f\n", sorted.size(), pct(0.5),
                    pct(0.9), pct(0.99), sorted.back());
        std::printf("objects at exit: %zu\n", engine::World::ObjectCount());
        std::printf("peak units: enemies %zu  enemy shells %zu  player shells %zu\n", peakEnemies, peakEnemyShells, peakShells);
    }
    void Count() {
        peakEnemies = std::max(peakEnemies, engine::GameObject::FindGameObjectsWithTag(App::Tag::Unit::Enemy).size());
        peakEnemyShells = std::max(peakEnemyShells, engine::GameObject::FindGameObjectsWithTag(App::Tag::Unit::EnemyShell).size());
        peakShells = std::max(peakShells, engine::GameObject::FindGameObjectsWithTag(App::Tag::Unit::Shell).size());
    }
    std::size_t peakEnemies = 0, peakEnemyShells = 0, peakShells = 0;
};

}  // namespace

std::unique_ptr<GameSession> BootGame(AppOptions o, const std::function<void()>& registerMore) {
    auto session = std::make_unique<GameSession>();
    if (!o.dataDir.empty()) engine::Platform::SetPersistentDataPath(o.dataDir);
    if (!o.lang.empty()) engine::Platform::SetSystemLanguage(engine::Platform::ParseLanguage(o.lang));
    // The player's settings beside the save: the notation, and the language chosen in the game
    // (a --lang on the command line wins over it).
    App::GameSettings::DeviceLanguage();
    App::GameSettings::Current() = App::GameSettings::Load();
    App::GameSettings::Current().ApplyNotation();
    if (o.lang.empty() && !App::GameSettings::Current().Language.empty())
        engine::Platform::SetSystemLanguage(engine::Platform::ParseLanguage(App::GameSettings::Current().Language));

    if (o.offline) engine::Platform::SetInternetReachability(engine::NetworkReachability::NotReachable);
    if (o.headless || o.autoplay) {
        // Unattended runs never start a browser: the addresses the game opens are printed instead.
        engine::Platform::SetOpenURLHandler([](const std::string& url) {
            std::printf("OpenURL %s\n", url.c_str());
            return true;
        });
    }
    if (o.seedGiven) Utility::SetRandomSeed(o.seed);
    if (o.plays >= 0) {
        // Stop after N finished plays (GameOver reached N times).
        // Counted across controllers: a reloaded "Game" scene brings a new one.
        App::GameController::OnStarted = [limit = o.plays, count = std::make_shared<int>(0)](App::GameController& gc) {
            if (limit == 0) engine::FrameLoop::RequestQuit();
            gc.StreamStatus()
                .Where([](const App::GameStatus& s) { return s == App::GameStatus::GameOver; })
                .Subscribe([count, limit](const App::GameStatus&) {
                    if (++*count >= limit) engine::FrameLoop::RequestQuit();
                })
                .AddTo(&gc);
        };
    } else {
        App::GameController::OnStarted = nullptr;
    }
    if (!o.economy.empty()) {
        session->economy = std::make_unique<EconomyReport>();
        if (!session->economy->Open(o.economy)) return nullptr;
        auto previous = App::GameController::OnStarted;
        App::GameController::OnStarted = [previous, report = session->economy.get()](App::GameController& gc) {
            if (previous) previous(gc);
            report->Watch(gc);
        };
    }
    if (o.trace) {
        App::GameController::OnEventPublished = [](App::GameEvent ev) { std::printf("GameEvent %s\n", App::ToString(ev)); };
        App::UIManager::OnEventPublished = [](App::UIEvent ev) { std::printf("UIEvent %s\n", App::ToString(ev)); };
    }

    engine::EngineConfig config;
    config.headless = o.headless;
    config.assetRoot = o.assetRoot;
    engine::Engine::Init(config);
    engine::Renderer::Install();
    engine::InitAssets(o.assetRoot);
    if (o.autoplay) {
        session->pilot = std::make_unique<Pilot>();
        session->pilot->Install();
    }
    App::RegisterGameScenes();
    // The texts, the font and the unit words of large numbers follow the device language.
    App::TextData::ApplyLanguage(engine::Platform::systemLanguage());
    // A scene of the game's files reads the texts at once and soon measures its labels: the text
    // table and the font faces get ready on worker threads while it loads.
    if (engine::Resources::Exists("scenes", o.scene)) {
        App::TextData::Prefetch();
        engine::Font::Prefetch(App::TextData::Font().empty() ? "Font/en" : App::TextData::Font());
    }

    if (!o.headless) {
        session->window = engine::SdlWindow::Open("Orbit Volley");
        if (!session->window) {
            const char* x11 = std::getenv("DISPLAY");
            const char* wayland = std::getenv("WAYLAND_DISPLAY");
            if ((!x11 || !*x11) && (!wayland || !*wayland))
                std::fprintf(stderr, "orbitvolley: there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY "
                                     "are not set); run with --headless, or under Xvfb\n");
            else
                std::fprintf(stderr, "orbitvolley: no window could be opened; run with --headless\n");
            return nullptr;
        }
        auto* w = session->window.get();
        if (App::GameSettings::Current().Fullscreen) engine::Platform::SetFullscreen(true);
        engine::Renderer::SetBackend(session->window);
        engine::Input::AddBackend(session->window->inputBackend());
        session->pumpHook = engine::FrameLoop::AddHook(engine::FramePhase::Input, [w] { w->PumpEvents(); }, -10);
        // Sound only with a window; without a device the game runs silent on the null back-end.
        if (auto audio = engine::SdlAudioBackend::Open())
            engine::Audio::SetBackend(audio);
        else
            std::fprintf(stderr, "orbitvolley: no audio device; running without sound\n");
    }
    if (!o.screenshot.empty() && session->window) {
        engine::Renderer::RequestScreenshot(o.screenshot, ScreenshotFrame(o));
        // A screenshot run ends once the picture is written, unless more frames were asked for; a
        // picture that cannot be written ends it at once.
        engine::Renderer::SetScreenshotListener([s = session.get(), untilWritten = o.frames < 0](const std::string&, bool ok) {
            if (!ok) s->screenshotFailed = true;
            if (!ok || untilWritten) engine::FrameLoop::RequestQuit();
        });
    }

    if (registerMore) registerMore();
    if (!engine::SceneManager::LoadSceneNow(o.scene)) {
        std::fprintf(stderr, "orbitvolley: the scene \"%s\" could not be loaded (from %s)\n", o.scene.c_str(),
                     engine::Resources::Root().c_str());
        return nullptr;
    }
    // A broken scene met later (the "Game" scene after the boot one) ends the run as a failure;
    // the asset errors naming file and place have gone to standard error already. A scene with no
    // file at all is only reported: the game goes on without it.
    engine::SceneManager::SetSceneFailedHandler([s = session.get()](const std::string& name) {
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::path(engine::Resources::Root()) / "scenes" / (name + ".json"), ec))
            return;
        std::fprintf(stderr, "orbitvolley: the scene \"%s\" could not be loaded (from %s); stopping\n", name.c_str(),
                     engine::Resources::Root().c_str());
        s->sceneFailed = true;
        engine::FrameLoop::RequestQuit();
    });
    return session;
}

GameSession::~GameSession() {
    engine::SceneManager::SetSceneFailedHandler(nullptr);
    engine::World::Reset();
    pilot.reset();
    if (pumpHook) engine::FrameLoop::RemoveHook(pumpHook);
    engine::Audio::SetBackend(nullptr);
    engine::Renderer::SetBackend(nullptr);
    engine::Renderer::SetScreenshotListener(nullptr);
    engine::Input::ClearBackends();
    App::GameController::OnStarted = nullptr;
    App::GameController::OnEventPublished = nullptr;
    App::UIManager::OnEventPublished = nullptr;
    engine::FrameLoop::ClearQuit();
    engine::FrameLoop::SetTargetFrameRate(0);
}

std::int64_t ScreenshotFrame(const AppOptions& o) { return o.atFrame >= 0 ? std::max<std::int64_t>(o.atFrame, 1) : 1; }

std::string CheckOptions(const AppOptions& o) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (o.atFrame >= 0 && o.screenshot.empty()) return "--at-frame needs --screenshot PATH";
    if (!o.screenshot.empty()) {
        if (o.frames >= 0 && ScreenshotFrame(o) > o.frames)
            return "--at-frame " + std::to_string(ScreenshotFrame(o)) + " is past the last frame (--frames " +
                   std::to_string(o.frames) + ")";
        const fs::path file(o.screenshot);
        const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
        const std::string cannot = "cannot write the screenshot " + o.screenshot + ": ";
        if (!fs::is_directory(folder, ec)) return cannot + "the folder " + folder.string() + " does not exist";
        if (fs::is_directory(file, ec)) return cannot + "it is a folder";
        if (::access(folder.c_str(), W_OK) != 0 || (fs::exists(file, ec) && ::access(file.c_str(), W_OK) != 0))
            return cannot + "no permission to write there";
        if (o.headless) return "--screenshot needs a window: drop --headless (without a display, run under Xvfb)";
    }
    if (o.assetRoot.empty() && !fs::is_directory(engine::Resources::DefaultRoot(), ec))
        return "no assets beside the program or under its install prefix (looked for " +
               engine::Resources::DefaultRoot() + "); give --assets DIR";
    return "";
}

int RunApplication(AppOptions o, const std::function<void()>& registerMore) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (std::string bad = CheckOptions(o); !bad.empty()) {
        std::fprintf(stderr, "orbitvolley: %s\n", bad.c_str());
        return 2;
    }
    auto session = BootGame(o, registerMore);
    if (!session) return 1;

    engine::FrameLoop::RunOptions run;
    run.fixedDt = o.fixedDt > 0 ? o.fixedDt : (o.headless ? 1.0 / 60.0 : 0.0);
    run.maxFrames = o.frames;
    // A window shows the game at the rate it asks for; headless runs go as fast as they can.
    run.paced = !o.headless;
    FrameStats stats;
    if (o.stats) {
        // Frame times measured around each step; units counted by tag.
        run.afterFrame = [&stats](double seconds) {
            stats.frameMs.push_back(seconds * 1000.0);
            stats.Count();
        };
    }
    engine::FrameLoop::Run(run);
    if (o.stats) stats.Print();
    if (session->sceneFailed) return 1;
    if (session->screenshotFailed) {
        std::fprintf(stderr, "orbitvolley: the screenshot %s could not be written\n", o.screenshot.c_str());
        return 1;
    }
    if (!o.screenshot.empty() && engine::Renderer::ScreenshotPending()) {
        std::fprintf(stderr, "orbitvolley: the run ended before frame %lld; no screenshot was written\n",
                     static_cast<long long>(ScreenshotFrame(o)));
        return 1;
    }
    return 0;
}

}  // namespace ov
