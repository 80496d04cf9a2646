/*
 * Starts the real game in a window on a private X server and judges the screenshot it writes.
 * Spawn and WaitFor handle child processes with a time limit, and Xvfb uses both to find a free
 * display and to shut its server down. The first test decodes the picture and measures shape,
 * colours and brightness instead of comparing it with a stored image. The second sends the picture
 * to a device that refuses the data and expects the run to fail. Both skip if no server can be
 * started.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/ImageCodec.h"
#include "tests/support/Process.h"

namespace {

namespace fs = std::filesystem;

std::string BinaryDir() {
    if (const char* d = std::getenv("OV_BINARY_DIR"); d && *d) return d;
    return OV_BINARY_DIR;
}

// Starts a program; returns its pid (or -1).
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env = {}) {
    pid_t pid = fork();
    // The parent leaves here, with the child's pid or with -1 if fork failed. Everything below
    // runs in the child.
    if (pid != 0) return pid;
    // Set after the fork, so the test's own environment stays as it was.
    for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int devnull = ::open("/dev/null", O_WRONLY);
    // The server's chatter is dropped, while the game keeps the test's output so that its messages
    // appear in the log.
    if (devnull >= 0 && args[0].find("Xvfb") != std::string::npos) {
        dup2(devnull, 1);
        dup2(devnull, 2);
    }
    execvp(argv[0], argv.data());
    // Reached only if execvp failed. _exit leaves the exit handlers and unflushed output copied
    // from the test process alone, and 127 is the shell's status for a command that was not found.
    _exit(127);
}

// Waits for a child up to `seconds`; returns its exit status, or -1 after killing it on time-out.
int WaitFor(pid_t pid, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // Death by any signal is reported as 128, so a crash is neither a success nor mistaken for
        // the time-out value.
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    // SIGKILL cannot be ignored, so this wait ends, and it collects the child so that no zombie is
    // left.
    waitpid(pid, nullptr, 0);
    return -1;
}

// An X server of our own on a free display, stopped when the test ends.
class Xvfb {
public:
    bool Start() {
        for (int n = 90; n < 160; ++n) {
            std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            // A lock file or a socket marks the number as taken. Another server may still claim it
            // after this look; ours then exits and the loop moves on.
            if (fs::exists(lock) || fs::exists(sock)) continue;
            pid_ = Spawn({"Xvfb", ":" + std::to_string(n), "-screen", "0", "1280x2000x24", "-nolisten", "tcp"});
            if (pid_ < 0) return false;
            // Waits up to 250 times 20 ms, about 5 seconds, for the socket that clients connect
            // to.
            for (int i = 0; i < 250; ++i) {
                if (fs::exists(sock)) {
                    display_ = ":" + std::to_string(n);
                    return true;
                }
                int status = 0;
                if (waitpid(pid_, &status, WNOHANG) == pid_) {
                    // waitpid has already collected this child, so its pid must be forgotten
                    // before Stop could signal a process that reuses it.
                    pid_ = -1;
                    break;  // it could not start on this number: try the next
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            // Still running but without a socket after the wait: it is ended before the next
            // number is tried.
            if (pid_ > 0) Stop();
        }
        return false;
    }
    void Stop() {
        if (pid_ <= 0) return;
        // SIGTERM lets the server clear away its lock and socket. WaitFor turns to SIGKILL after 5
        // seconds.
        kill(pid_, SIGTERM);
        if (WaitFor(pid_, 5) == -1) {}
        pid_ = -1;
    }
    // Covers the tests that leave early on a failed assertion. After an explicit Stop, pid_ is -1
    // and this does nothing.
    ~Xvfb() { Stop(); }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(ShowcaseScreenshot, TheWidgetShowcaseDrawsAFullPicture) {
    std::string exe = BinaryDir() + "/orbitvolley";
    ASSERT_TRUE(fs::exists(exe)) << exe;
    Xvfb x;
    if (!x.Start()) GTEST_SKIP() << "Xvfb could not be started; the window test needs it";

    fs::path dir = fs::temp_directory_path() / ("ov-showcase-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string png = (dir / "out.png").string();
    pid_t app = Spawn({exe, "--scene", "Showcase", "--screenshot", png, "--at-frame", "30", "--data-dir",
                       (dir / "data").string()},
                      {{"DISPLAY", x.display()}, {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_GT(app, 0);
    int rc = WaitFor(app, 120);
    x.Stop();
    ASSERT_EQ(rc, 0) << "orbitvolley exit status";
    ASSERT_TRUE(fs::exists(png));

    // The game decoded its files in another process, so this one has to set up decoders of its
    // own.
    engine::InstallFileDecoders();
    engine::Bitmap shot;
    std::string error;
    ASSERT_TRUE(engine::ImageCodec::DecodeFile(png, shot, error)) << error;
    const engine::Bitmap* s = &shot;
    EXPECT_GE(s->width, 270);
    // The ratio is about 1.778, so a picture 270 wide passes at a height of 480 but not at 486,
    // which gives 1.8.
    EXPECT_NEAR(double(s->height) / double(s->width), 1920.0 / 1080.0, 0.02) << "the portrait picture without bars";

    std::set<std::uint32_t> colours;
    std::vector<double> lum;
    std::size_t bright = 0, topBright = 0;
    for (int y = 0; y < s->height; ++y)
        for (int x2 = 0; x2 < s->width; ++x2) {
            const std::uint8_t* p = s->at(x2, y);
            // Packs red, green and blue into one number, so 255, 128, 0 becomes 0xFF8000. Alpha is
            // left out.
            colours.insert((std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2]);
            // Rec. 709 luminance weights. They add up to 1, so the result stays within 0 to 255.
            double l = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            lum.push_back(l);
            // Pure green reaches only about 182 and pure red 54, so a pixel needs strong light in
            // more than one channel to count.
            if (l > 200) {
                ++bright;
                if (y < s->height / 10) ++topBright;
            }
        }
    double mean = 0;
    for (double l : lum) mean += l;
    mean /= double(lum.size());
    double var = 0;
    for (double l : lum) var += (l - mean) * (l - mean);
    double sd = std::sqrt(var / double(lum.size()));
    EXPECT_GT(colours.size(), 500u) << "many distinct colours (gradients, sprites, anti-aliased text)";
    EXPECT_GT(sd, 15.0) << "a spread of luminance";
    EXPECT_GT(mean, 15.0) << "not black";
    EXPECT_LT(mean, 200.0) << "not washed out";
    // More than 0.5 percent of the pixels: 648 for a picture of 270 by 480.
    EXPECT_GT(bright, lum.size() / 200) << "white text and highlights";
    EXPECT_GT(topBright, 50u) << "the heading at the top";
    fs::remove_all(dir);
}

TEST(ShowcaseScreenshot, APictureThatCannotBeWrittenFailsTheRun) {
    // /dev/full takes the file open but no byte of it: the failure shows at the flush.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    Xvfb x;
    if (!x.Start()) GTEST_SKIP() << "Xvfb could not be started; the window test needs it";
    fs::path dir = fs::temp_directory_path() / ("ov-shotfail-" + std::to_string(getpid()));
    auto r = ovtest::RunProcess({BinaryDir() + "/orbitvolley", "--scene", "Showcase", "--screenshot", "/dev/full",
                                 "--at-frame", "3", "--data-dir", (dir / "data").string()},
                                {"DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy"});
    x.Stop();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the screenshot /dev/full could not be written"), std::string::npos) << r.err;
    fs::remove_all(dir);
}

}  // namespace
