#pragma once

namespace Util {

// Screen metrics for layout code. Divisions in single precision; float-to-int truncates.
class ScreenUtility {
public:
    static float SafeAreaMarginHeader();  // density x 44
    static float SafeAreaMarginFooter();  // density x 34

    static int ScalingWidth(float w);
    static int ScalingWidth2(float w);
    static int ScalingHeight(float h);
    // The display density (asked once, then cached).
    static float GetDensity();
    // The screen scale (asked once, then cached).
    static float GetScreenScale();
    static int GetNativeWidth();
    static int GetNativeHeight();
    static float ScalingAspect();
    static float ScalingAspect2();
    static bool IsIphone5();
    static bool IsIphone4();
    static bool IsVerticallyLong();

    // The navigation-bar height in pixels (desktop: none).
    static int GetNavBarHeight() { return 0; }

    // Screen size in pixels used by the metrics (default: the platform's screen).
    static float Width();
    static float Height();
    // Tests: a stand-in screen size (<= 0 restores the platform's) and dropping the cached values.
    static void SetScreenSizeForTest(int width, int height);
    static void ResetCache();
};

}  // namespace Util
