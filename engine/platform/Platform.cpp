/*
 * Answers questions about the device and application from one process-wide PlatformState, reached
 * through P(). The data path and language are worked out on first request and then kept; the
 * setters replace stored values. Opening URLs, the clipboard and fullscreen go to installed
 * handlers when there are any, and otherwise to the fallback code here. Focus changes arrive
 * through NotifyFocus, which passes them on to World.
 */
#include "engine/platform/Platform.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

struct PlatformState {
    std::string dataPath;
    std::optional<SystemLanguage> language;
    std::optional<Rect> safeArea;
    float density = 1.f;
    NetworkReachability reach = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::function<bool(const std::string&)> openUrl;
    std::string clip;
    std::function<std::string()> clipGet;
    std::function<void(const std::string&)> clipSet;
    bool focused = true;
    bool paused = false;
    bool fullscreen = false;
    std::function<void(bool)> setFullscreen;
};

PlatformState& P() {
    static PlatformState s;
    return s;
}

std::string Lower(std::string s) {
    // std::tolower is only defined for values an unsigned char can hold (and EOF), so negative
    // chars must not reach it.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

std::string Platform::PersistentDataPath() {
    auto& s = P();
    // The environment is read only while the path is empty, so setting an empty path makes the
    // next call choose again. A variable that is set but empty counts as unset.
    if (s.dataPath.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg) s.dataPath = std::string(xdg) + "/orbitvolley";
        else if (home && *home) s.dataPath = std::string(home) + "/.local/share/orbitvolley";
        else s.dataPath = "./orbitvolley-data";
    }
    std::error_code ec;
    // Runs on every call, so a folder removed meanwhile is made again; with ec a failure does not
    // throw and the path is still returned.
    std::filesystem::create_directories(s.dataPath, ec);
    return s.dataPath;
}

void Platform::SetPersistentDataPath(const std::string& path) { P().dataPath = path; }

// Matches on the lower-cased prefix: "ja_JP.UTF-8" gives Japanese, "zh_TW" Traditional through
// "_tw", a bare "zh" Simplified, "C.UTF-8" English and "fr_FR" Unknown.
SystemLanguage Platform::ParseLanguage(const std::string& text) {
    std::string t = Lower(text);
    auto starts = [&](const char* p) { return t.rfind(p, 0) == 0; };
    if (starts("ja")) return SystemLanguage::Japanese;
    if (starts("ko")) return SystemLanguage::Korean;
    if (starts("zh")) {
        if (t.find("hant") != std::string::npos || t.find("_tw") != std::string::npos ||
            t.find("-tw") != std::string::npos || t.find("_hk") != std::string::npos ||
            t.find("-hk") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    if (starts("en")) return SystemLanguage::English;
    if (t.empty() || t == "c" || t == "posix" || starts("c.")) return SystemLanguage::English;
    return SystemLanguage::Unknown;
}

SystemLanguage Platform::LanguageFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first non-empty variable decides, even when it parses to Unknown; later ones are not
        // tried.
        if (v && *v) return ParseLanguage(v);
    }
    return SystemLanguage::English;
}

SystemLanguage Platform::systemLanguage() {
    auto& s = P();
    if (!s.language) s.language = LanguageFromEnvironment();
    return *s.language;
}

void Platform::SetSystemLanguage(SystemLanguage lang) { P().language = lang; }

int Platform::screenWidth() { return int(kReferenceWidth); }
int Platform::screenHeight() { return int(kReferenceHeight); }
Rect Platform::safeArea() { return P().safeArea.value_or(Rect{0, 0, kReferenceWidth, kReferenceHeight}); }
void Platform::SetSafeArea(Rect r) { P().safeArea = r; }
float Platform::density() { return P().density; }
void Platform::SetDensity(float d) { P().density = d > 0.f ? d : 1.f; }

NetworkReachability Platform::internetReachability() { return P().reach; }
void Platform::SetInternetReachability(NetworkReachability r) { P().reach = r; }

bool Platform::OpenURL(const std::string& url) {
    auto& s = P();
    if (s.openUrl) return s.openUrl(url);
    // Only web addresses; the URL goes to xdg-open as one argument, never through a shell.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Detach: the grandchild runs xdg-open so the game never waits for the browser.
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            // Reached only when execlp fails. _exit skips the exit handlers and stdio buffers
            // copied from the game.
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // The middle child exits at once, so this returns quickly, and collecting it leaves no zombie.
    waitpid(pid, &status, 0);
    return true;
}

void Platform::SetOpenURLHandler(std::function<bool(const std::string&)> handler) { P().openUrl = std::move(handler); }

std::string Platform::clipboard() {
    auto& s = P();
    return s.clipGet ? s.clipGet() : s.clip;
}

void Platform::SetClipboard(const std::string& text) {
    auto& s = P();
    if (s.clipSet) s.clipSet(text);
    else s.clip = text;
}

void Platform::SetClipboardBackend(std::function<std::string()> get, std::function<void(const std::string&)> set) {
    P().clipGet = std::move(get);
    P().clipSet = std::move(set);
}

void Platform::NotifyFocus(bool focused) {
    auto& s = P();
    // Repeats are dropped, and the state is stored before the calls so that callbacks already read
    // the new values.
    if (s.focused == focused) return;
    s.focused = focused;
    s.paused = !focused;
    World::SendApplicationFocus(focused);
    World::SendApplicationPause(!focused);
}

bool Platform::isFocused() { return P().focused; }
bool Platform::isPaused() { return P().paused; }

bool Platform::isFullscreen() { return P().fullscreen; }

// With a handler the flag stays as it was until NotifyFullscreen reports the change.
void Platform::SetFullscreen(bool on) {
    auto& s = P();
    if (s.setFullscreen) s.setFullscreen(on);
    else s.fullscreen = on;
}

void Platform::SetFullscreenHandler(std::function<void(bool)> handler) { P().setFullscreen = std::move(handler); }

void Platform::NotifyFullscreen(bool on) { P().fullscreen = on; }

// Handlers, data path, language, clipboard text and the fullscreen flag survive.
void Platform::Reset() {
    auto& s = P();
    s.safeArea.reset();
    s.density = 1.f;
    s.reach = NetworkReachability::ReachableViaLocalAreaNetwork;
    s.focused = true;
    s.paused = false;
}

}  // namespace engine
