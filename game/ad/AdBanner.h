#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ad/AdBase.h"

namespace Ad {

// The banner at the bottom of the screen. Static calls are safe without a back-end.
class AdBanner : public AdBase {
public:
    static AdBanner* Instance() { return s_Instance.get(); }
    static void SetFacadeInstance(AdBanner* banner) { s_Instance = banner; }

    static void Show();
    static void Hide();
    static void LoadAndShow();
    static void LoadAndHide();

    // Reloads while hidden.
    void PostHideAd() override;

    // The strip behind the banner (a child named "BannerBg"), or null.
    engine::GameObject* Background();

private:
    static inline engine::Ref<AdBanner> s_Instance;
    engine::Ref<engine::GameObject> background_;
};

// The medium rectangle; nothing happens on a 640 x 960 screen.
class AdRectangle : public AdBase {
public:
    static AdRectangle* Instance() { return s_Instance.get(); }
    static void SetFacadeInstance(AdRectangle* rect) { s_Instance = rect; }

    static void Show();
    static void Hide();
    static void Load();
    // The instance's flag (false without an instance).
    static bool IsShow();

    void PostHideAd() override;

private:
    static inline engine::Ref<AdRectangle> s_Instance;
};

// The rectangle shown inside popups; nothing happens on a 640 x 960 screen.
class AdRectanglePopup : public AdBase {
public:
    static AdRectanglePopup* Instance() { return s_Instance.get(); }
    static void SetFacadeInstance(AdRectanglePopup* rect) { s_Instance = rect; }

    static void Show();
    static void Hide();
    static void Load();

private:
    static inline engine::Ref<AdRectanglePopup> s_Instance;
};

}  // namespace Ad
