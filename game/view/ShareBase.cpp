#include "game/view/ShareBase.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "game/base/Utility.h"
#include "game/services/Analytics.h"
#include "game/services/Plugins.h"
#include "game/text/TextData.h"
#include "game/ui/UiExtension.h"

namespace App::View {

void ShareBase::Awake() {
    if (s_IsInit) return;
    s_IsInit = true;
    s_SharePath = Utility::GetPath("images/share.png");
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(s_SharePath).parent_path(), ec);
}

void ShareBase::Twitter(const std::string& message, bool isImage, std::function<void()> callback) {
    _CallbackShareComplete = std::move(callback);
    _IsOpenShare = true;
    Plugins::ShareTwitter(message, isImage ? s_SharePath : std::string());
}

void ShareBase::OnApplicationFocus(bool focused) {
    if (!focused || !_IsOpenShare) return;
    _IsOpenShare = false;
    auto cb = std::move(_CallbackShareComplete);
    _CallbackShareComplete = nullptr;
    if (cb) cb();
}

void Share::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    Core::UI::OnClickAsObservable(button)
        .ThrottleFirst(0.1)
        .Subscribe([this](const engine::Unit&) { Twitter(TextData::Get(_TextId), false, [] { Analytics::Share(); }); })
        .AddTo(this);
}

}  // namespace App::View
