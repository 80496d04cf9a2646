/*
 * Draws a share picture to a PNG and passes text and picture to the share plugin. A click on Share
 * either calls Twitter directly or goes through CreateShareImage, whose callback calls Twitter
 * with the picture only if the file was written. Twitter keeps the completion callback and raises
 * a flag, and OnApplicationFocus runs that callback when the focus returns. The path and the
 * set-up flag are static, so share objects write to one common file.
 */
#include "game/view/ShareBase.h"

#include <filesystem>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "game/base/Utility.h"
#include "game/services/Analytics.h"
#include "game/services/Plugins.h"
#include "game/text/TextData.h"
#include "game/ui/UiExtension.h"

namespace App::View {

void ShareBase::Awake() {
    // The first instance to wake sets the path for the rest. A folder that cannot be created is
    // ignored here, as RenderShareImage tries again and logs a failed write.
    if (s_IsInit) return;
    s_IsInit = true;
    s_SharePath = Utility::GetPath("images/share.png");
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(s_SharePath).parent_path(), ec);
}

void ShareBase::Twitter(const std::string& message, bool isImage, std::function<void()> callback) {
    // One callback is held at a time, so a new share replaces that of a share still open. It and
    // the flag are set before the plugin is called, so that they are ready if the call costs the
    // game its focus.
    _CallbackShareComplete = std::move(callback);
    _IsOpenShare = true;
    Plugins::ShareTwitter(message, isImage ? s_SharePath : std::string());
}

namespace {

// Far from every play camera, so the picture's objects never show on screen.
constexpr engine::Vec3 kShareStage{1000.f, 1000.f, 0.f};

bool RenderShareImage(engine::GameObject* root, engine::SpritePtr sprite, const std::string& file) {
    auto* camGo = root->transform()->Find("Camera");
    auto* camera = camGo ? camGo->gameObject()->GetComponent<engine::Camera>() : nullptr;
    auto* itemGo = root->transform()->Find("Item");
    auto* item = itemGo ? itemGo->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!camera || !item) {
        Utility::Log("Share: the share template needs a \"Camera\" and an \"Item\" sprite");
        return false;
    }
    camera->SetEnabled(false);  // draws into the target only
    // A null sprite leaves the template's own picture in "Item", and the drawing goes ahead.
    if (sprite) item->SetSprite(std::move(sprite));
    engine::RenderTarget target(ShareBase::ShareImageSize, ShareBase::ShareImageSize);
    if (!engine::Renderer::RenderCamera(*camera, target)) {
        Utility::Log("Share: the share picture could not be drawn");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    std::string error;
    if (!target.SavePng(file, error)) {
        Utility::Log("Share: " + file + ": " + error);
        return false;
    }
    return true;
}

}  // namespace

void ShareBase::CreateShareImage(engine::SpritePtr sprite, std::function<void(bool)> callback) {
    // The path is empty until some share object has woken, so a call that comes earlier does the
    // set-up itself.
    if (!s_IsInit) Awake();
    bool ok = false;
    if (engine::GameObject* root = engine::Instantiate(_ShareTemplate, kShareStage)) {
        ok = RenderShareImage(root, std::move(sprite), s_SharePath);
        root->SetActive(false);  // out of every camera's list before it is destroyed
        engine::Destroy(root);
    } else {
        Utility::Log("Share: no share template " + _ShareTemplate.path());
    }
    // Runs after a failure too, which lets Share fall back to sending the text alone.
    if (callback) callback(ok);
}

void ShareBase::OnApplicationFocus(bool focused) {
    if (!focused || !_IsOpenShare) return;
    _IsOpenShare = false;
    // The member is emptied before the call, so a callback that starts another share can store a
    // new callback without having it wiped afterwards.
    auto cb = std::move(_CallbackShareComplete);
    _CallbackShareComplete = nullptr;
    if (cb) cb();
}

void Share::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    Core::UI::OnClickAsObservable(button)
        .ThrottleFirst(0.1)
        .Subscribe([this](const engine::Unit&) {
            std::string text = TextData::Get(_TextId);
            auto done = [] { Analytics::Share(); };
            if (_SpritePath.empty()) {
                Twitter(text, false, done);
                return;
            }
            CreateShareImage(engine::SpriteLibrary::Get(_SpritePath),
                             [this, text, done](bool written) { Twitter(text, written, done); });
        })
        .AddTo(this);
}

}  // namespace App::View
