#pragma once
#include <functional>
#include <string>

#include "engine/assets/Refs.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace App::View {

// Hands a text (and optionally the share image) to the platform's share; the share counts as
// complete when the game gets the focus back. On the desktop the text goes to the clipboard and
// the web share address opens in the browser.
class ShareBase : public engine::Component {
public:
    // "<data folder>/images/share.png", set by the first share object.
    static bool IsInit() { return s_IsInit; }
    static const std::string& SharePath() { return s_SharePath; }

    // Side of the share picture, in pixels.
    static constexpr int ShareImageSize = 512;

    std::function<void()> _CallbackShareComplete;
    bool _IsOpenShare = false;
    // World objects with a disabled child "Camera" looking at a child "Item" (a sprite renderer).
    engine::TemplateRef _ShareTemplate = "Share/ShareImage";

    void Twitter(const std::string& message, bool isImage, std::function<void()> callback);
    // Renders the share picture off-screen: the template, away from the play field, with `sprite`
    // in its "Item", seen by its "Camera" into a 512 x 512 target, written as a PNG to
    // SharePath(). The template is gone again before `callback` runs with whether the file was
    // written (a missing template, camera or folder, or a failed write, gives false and a log line).
    void CreateShareImage(engine::SpritePtr sprite, std::function<void(bool)> callback);

    void Awake() override;
    void OnApplicationFocus(bool focused) override;

    // Tests: forget the one-time set-up.
    static void ResetForTest() { s_IsInit = false; s_SharePath.clear(); }

private:
    static inline bool s_IsInit = false;
    static inline std::string s_SharePath;
};

// The share button: shares the text of `_TextId`, and reports a completed share. With
// `_SpritePath` set it renders the share picture of that sprite first and shares it with the text.
class Share : public ShareBase {
public:
    std::string _TextId;
    std::string _SpritePath;

    void Start() override;
};

}  // namespace App::View
