// Sprites in a window: decoded where they are drawn, at that size, into shared pages.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlWindow.h"
#include "tests/support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An X server of this test's own on a free display number.
class OwnDisplay {
public:
    bool Start() {
        for (int k = 0; k < 60; ++k) {
            const int n = 160 + int((::getpid() + k) % 60);
            if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            pid_ = ::fork();
            if (pid_ == 0) {
                std::freopen("/dev/null", "w", stderr);
                const std::string d = ":" + std::to_string(n);
                ::execlp("Xvfb", "Xvfb", d.c_str(), "-screen", "0", "1280x2000x24", "-nolisten", "tcp", nullptr);
                ::_exit(127);
            }
            for (int i = 0; i < 250; ++i) {
                if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                    display = ":" + std::to_string(n);
                    return true;
                }
                if (::waitpid(pid_, nullptr, WNOHANG) == pid_) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            Stop();
        }
        return false;
    }
    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    ~OwnDisplay() { Stop(); }
    std::string display;

private:
    pid_t pid_ = -1;
};

class SpriteAtlasTest : public ovtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        dir = fs::temp_directory_path() / ("ov-atlas-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        auto svg = [&](const char* name, const std::string& body, int w, int h) {
            std::ofstream(dir / (std::string(name) + ".svg"))
                << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\">" << body << "</svg>";
        };
        svg("red", R"(<rect width="40" height="40" fill="#ff0000"/>)", 40, 40);
        svg("blue", R"(<rect width="40" height="40" fill="#0000ff"/>)", 40, 40);
        // Left half red, right half blue: a sharp edge in the middle.
        svg("halves", R"(<rect width="8" height="16" fill="#ff0000"/><rect x="8" width="8" height="16" fill="#0000ff"/>)", 16, 16);
        InstallFileDecoders();
        SpriteLibrary::SetRoot(dir.string());
        SpriteLibrary::Clear();
    }
    void TearDown() override {
        SpriteLibrary::SetRoot("");
        SpriteLibrary::Clear();
        WorldTest::TearDown();
        fs::remove_all(dir);
    }
    SpriteRenderer* Add(const char* sprite, Vec2 at, float scale = 1.f) {
        auto* go = GameObject::Create(sprite);
        go->transform()->SetPosition({at.x, at.y, 0.f});
        go->transform()->SetLocalScale({scale, scale, 1.f});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(SpriteLibrary::Get(sprite));
        return r;
    }
    // Opens a window on its own display in a child process (the X connection ends with it), runs
    // `frames` there (each step draws one frame; the last one is written to a PNG), and returns the
    // last frame's picture; `calls` and `pages` get the window's figures for it.
    template <class F>
    Bitmap InWindow(F frames, int& calls, int& pages) {
        OwnDisplay x;
        if (!x.Start()) return {};
        const std::string png = (dir / "shot.png").string(), figures = (dir / "figures.txt").string();
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("DISPLAY", x.display.c_str(), 1);
            auto window = SdlWindow::Open("atlas", 540, 960, false);
            if (!window) ::_exit(2);
            frames([&] { window->Present(Renderer::BuildFrame(), Color::Black()); });
            const bool ok = window->SaveScreenshot(png);
            std::ofstream(figures) << window->drawCalls() << " " << window->spritePages() << "\n";
            ::_exit(ok ? 0 : 3);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        x.Stop();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "window child status " << status;
        std::ifstream(figures) >> calls >> pages;
        Bitmap out;
        std::string error;
        EXPECT_TRUE(ImageCodec::DecodeFile(png, out, error)) << error;
        return out;
    }
    // Output pixel of a world point (150 reference pixels a unit, the window at half size).
    static std::pair<int, int> Pixel(Vec2 w) { return {int((540.f + w.x * 150.f) * 0.5f), int((960.f - w.y * 150.f) * 0.5f)}; }

    fs::path dir;
};

}  // namespace

TEST_F(SpriteAtlasTest, ManySpritesOfSeveralFilesAreFewDrawCallsAndKeepTheirColours) {
    auto* cam = GameObject::Create("cam");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    // Alternating files: every sprite is a batch of its own in the draw list.
    for (int i = 0; i < 100; ++i) Add(i % 2 ? "blue" : "red", {-3.f + 0.6f * float(i % 10), -3.f + 0.6f * float(i / 10)});
    EXPECT_GE(Renderer::BuildFrame().batches.size(), 100u);
    int calls = -1, pages = -1;
    const Bitmap shot = InWindow([](auto draw) { draw(); }, calls, pages);
    if (shot.empty()) GTEST_SKIP() << "no window (Xvfb could not be started)";
    EXPECT_LE(calls, 2) << "the clear, then every sprite from one page";
    EXPECT_EQ(pages, 1);
    for (int i : {0, 1, 37, 98}) {
        auto [px, py] = Pixel({-3.f + 0.6f * float(i % 10), -3.f + 0.6f * float(i / 10)});
        const std::uint8_t* p = shot.at(px, py);
        EXPECT_EQ(p[0], i % 2 ? 0 : 255) << i;
        EXPECT_EQ(p[2], i % 2 ? 255 : 0) << i;
    }
    // Between sprites the page shows nothing of its neighbours: the camera's background.
    auto [gx, gy] = Pixel({-3.f + 0.3f, -3.f});
    EXPECT_LT(shot.at(gx, gy)[0], 40);
}

TEST_F(SpriteAtlasTest, ASpriteDrawnMuchLargerIsDecodedAgainAtThatSize) {
    auto* cam = GameObject::Create("cam");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    SpriteRenderer* r = Add("halves", {0.f, 0.f}, 1.f);
    int calls = -1, pages = -1;
    const Bitmap shot = InWindow(
        [&](auto draw) {
            draw();  // first drawn at its own size
            r->transform()->SetLocalScale({20.f, 20.f, 1.f});
            draw();
        },
        calls, pages);
    if (shot.empty()) GTEST_SKIP() << "no window (Xvfb could not be started)";
    // 16 texture pixels now span 160 output pixels: the edge between the halves stays sharp
    // (a magnified small raster would blend it over about ten pixels).
    auto [cx, cy] = Pixel({0.f, 0.f});
    int mixed = 0;
    for (int x2 = cx - 40; x2 <= cx + 40; ++x2) {
        const std::uint8_t* p = shot.at(x2, cy);
        if (p[0] > 30 && p[2] > 30) ++mixed;
    }
    EXPECT_LE(mixed, 2);
    EXPECT_EQ(shot.at(cx - 30, cy)[0], 255);
    EXPECT_EQ(shot.at(cx + 30, cy)[2], 255);
}
