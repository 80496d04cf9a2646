#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The bridge to the native platform plug-in. The desktop build answers each call itself: the
// density from the window, no navigation bar, no notifications or vibration (false), alerts as
// the game's common popup, sharing through the clipboard and the web share address.
class Plugins {
public:
    // Class names of the phone plug-in.
    static constexpr const char* ClassUtility = "com.app.nativebridge.utility";
    static constexpr const char* ClassSocial = "com.app.nativebridge.social";
    static constexpr const char* ClassAlert = "com.app.nativebridge.alert";
    static constexpr const char* ClassLocalNotification = "com.app.nativebridge.localNotification";
    static constexpr const char* ClassGooglePlusOne = "com.app.nativebridge.googlePlusOne";
    static constexpr const char* ClassPermissionManager = "com.app.nativebridge.permissionManager";
    static constexpr const char* PackageName = "com.orbitvolley.game";

    static bool SaveImage(const std::string& path);
    static bool ShareLine(const std::string& comment, const std::string& path);
    static bool ShareInstagram(const std::string& comment, const std::string& path);
    static bool ShareTextAndImage(const std::string& text, const std::string& path);
    static bool ShareText(const std::string& text);
    // The text goes to the clipboard and the web share address of the settings opens with it;
    // a picture file is named on standard output (a web address cannot carry it).
    static bool ShareTwitter(const std::string& comment, const std::string& path);
    static void ShareFacebook() {}

    static float GetSystemVersion() { return 0.f; }
    static bool IsNotificationEnabled() { return false; }
    // Opens the store address of the settings.
    static bool ShowReviewPage(const std::string& appleId);
    static void ShowAlert(const std::string& title, const std::string& message, const std::string& cancel,
                          const std::string& other, const std::string& objectName, const std::string& methodName);
    static std::string GetPackageNma() { return PackageName; }
    static float GetDensity();
    static float GetScreenScale();
    static int GetNavBarHeight() { return 0; }
    static bool SendLocalNotification(std::int64_t time, int no, const std::string& title, const std::string& comment,
                                      std::int64_t repeatInterval) {
        return false;
    }
    static bool CancelLocalNotification(int no) { return false; }
    static bool ShowReviewAndPlusOne(const std::string& comment, const std::string& decide, const std::string& cancel,
                                     const std::string& dontshow) {
        return false;
    }
    static bool Vibration(int amplitude, std::int64_t milliseconds) { return false; }
    static void OutputSigning() {}
    static int GetDeviceScreenWidth() { return 0; }
    static int GetDeviceScreenHeight() { return 0; }
    static void PermitNotification() {}
    static void SetupAdbrixIdfa() {}
    static void RequestIDFA() {}

    // Who shows alerts (the screens install the common popup); without one an alert goes to the log.
    using AlertPresenter = std::function<void(const std::string& title, const std::string& message)>;
    static void SetAlertPresenter(AlertPresenter presenter);
    // The web share address with `text` in place of "{text}" (URL-encoded); the address alone
    // when it has no "{text}".
    static std::string ShareAddress(const std::string& shareUrl, const std::string& text);
};
