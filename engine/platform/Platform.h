#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class SystemLanguage { Unknown, Japanese, English, ChineseSimplified, ChineseTraditional, Chinese, Korean };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Device and application facts, with desktop stand-ins. Values can be overridden (command line, tests).
class Platform {
public:
    // Persistent data folder: set explicitly, else $XDG_DATA_HOME/orbitvolley, else
    // ~/.local/share/orbitvolley. Created on first use.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);

    // From the command line, else LC_ALL / LC_MESSAGES / LANG.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage lang);
    // "ja", "en", "zh-Hans", "zh-Hant", "ko" (also POSIX locale names such as "ja_JP.UTF-8").
    static SystemLanguage ParseLanguage(const std::string& text);
    static SystemLanguage LanguageFromEnvironment();

    // Screen in reference pixels (the game always sees the 1080 x 1920 picture) and its safe area.
    static int screenWidth();
    static int screenHeight();
    static Rect safeArea();
    static void SetSafeArea(Rect r);
    // Device density (desktop: the window's scale) for the native-bridge stand-in.
    static float density();
    static void SetDensity(float d);

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);

    // Opens a URL with the desktop's handler (no shell involved). Returns false when it cannot.
    static bool OpenURL(const std::string& url);
    static void SetOpenURLHandler(std::function<bool(const std::string&)> handler);

    static std::string clipboard();
    static void SetClipboard(const std::string& text);
    static void SetClipboardBackend(std::function<std::string()> get, std::function<void(const std::string&)> set);

    // Focus and pause from the window: pause on focus loss. Delivered to every component.
    static void NotifyFocus(bool focused);
    static bool isFocused();
    static bool isPaused();

    // Fullscreen of the window. The window installs the handler that switches it and reports
    // each change; without a window the state is only kept.
    static bool isFullscreen();
    static void SetFullscreen(bool on);
    static void SetFullscreenHandler(std::function<void(bool)> handler);
    static void NotifyFullscreen(bool on);

    static void Reset();
};

}  // namespace engine
