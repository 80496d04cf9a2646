/*
 * Computes layout figures from the screen size and the display density. The size is read afresh on
 * each call and can be overridden for tests, while density and scale are kept after the first
 * question until ResetCache. Every size-based metric goes through Width and Height, so an override
 * reaches them all.
 */
#include "game/base/ScreenUtility.h"

#include <optional>

#include "engine/platform/Platform.h"

namespace Util {

namespace {

std::optional<float> s_density;
std::optional<float> s_screenScale;
int s_testWidth = 0;
int s_testHeight = 0;

}  // namespace

float ScreenUtility::Width() {
    return static_cast<float>(s_testWidth > 0 ? s_testWidth : engine::Platform::screenWidth());
}

float ScreenUtility::Height() {
    return static_cast<float>(s_testHeight > 0 ? s_testHeight : engine::Platform::screenHeight());
}

void ScreenUtility::SetScreenSizeForTest(int width, int height) {
    // Each axis is judged on its own, so a positive width with height 0 overrides only the width.
    s_testWidth = width;
    s_testHeight = height;
}

void ScreenUtility::ResetCache() {
    s_density.reset();
    s_screenScale.reset();
}

float ScreenUtility::SafeAreaMarginHeader() { return GetDensity() * 44.f; }
float ScreenUtility::SafeAreaMarginFooter() { return GetDensity() * 34.f; }

// Reference units to screen pixels: on a screen 540 wide, 100 becomes 50. ScalingWidth2 goes the
// other way and gives 200.
int ScreenUtility::ScalingWidth(float w) { return static_cast<int>(Width() / 1080.f * w); }
int ScreenUtility::ScalingWidth2(float w) { return static_cast<int>(1080.f / Width() * w); }
int ScreenUtility::ScalingHeight(float h) { return static_cast<int>(Height() / 1920.f * h); }

float ScreenUtility::GetDensity() {
    if (!s_density) {
        const float d = engine::Platform::density();
        // A density of zero or less is replaced by 1, since the native sizes divide by it.
        s_density = d > 0.f ? d : 1.f;
    }
    return *s_density;
}

float ScreenUtility::GetScreenScale() {
    // The bridge answers both questions with the same value.
    if (!s_screenScale) s_screenScale = GetDensity();
    return *s_screenScale;
}

int ScreenUtility::GetNativeWidth() { return static_cast<int>(Width() / GetDensity()); }
int ScreenUtility::GetNativeHeight() { return static_cast<int>(Height() / GetDensity()); }
// 0.5625 is 1080 / 1920. A 1080 x 2160 screen has aspect 0.5, so this gives about 0.889 and
// ScalingAspect2 gives 1.125.
float ScreenUtility::ScalingAspect() { return (Width() / Height()) / 0.5625f; }
float ScreenUtility::ScalingAspect2() { return 0.5625f / (Width() / Height()); }
bool ScreenUtility::IsIphone5() { return Width() == 640.f && Height() == 1136.f; }
bool ScreenUtility::IsIphone4() { return Width() == 640.f && Height() == 960.f; }
// The limit is inclusive: 1080 x 2160 counts as long, 1080 x 1920 at 0.5625 does not.
bool ScreenUtility::IsVerticallyLong() { return Width() / Height() <= 0.5f; }

}  // namespace Util
