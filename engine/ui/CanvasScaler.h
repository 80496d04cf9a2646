/*
 * Holds the settings that decide how large a canvas is drawn on a given screen. The setters only
 * store values and notify nothing, so a changed setting shows once scaleFactor() is asked again.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Scales the canvas so the reference resolution fits the screen (matching width, height or a blend).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r) { referenceResolution_ = r; }
    ScaleMode uiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode m) { scaleMode_ = m; }
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m) { matchMode_ = m; }
    // 0: match width, 1: match height.
    float matchWidthOrHeight() const { return match_; }
    // Clamped to 0..1, so 1.5 is stored as 1 and a blend cannot run past matching the height
    // alone.
    void SetMatchWidthOrHeight(float v) { match_ = mathf::Clamp01(v); }
    float scaleFactor() const;
    bool IsBehaviour() const override { return false; }

private:
    Vec2 referenceResolution_{1080.f, 1920.f};
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    // Starts at 0, so the width decides until a caller sets another blend.
    float match_ = 0.f;
};

}  // namespace engine
