#include "game/view/AppIcons.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/data/ResourceManager.h"
#include "game/services/WebAddress.h"

namespace Utility {

void AppIcons::Start() {
    const auto settings = App::ResourceManager::CurrentSettings();
    for (const auto& app : settings.AppIcons.AndroidApps) {
        if (app.Url.empty() || app.Icon.empty() || !WebAddress::IsWeb(app.Url)) continue;
        auto sprite = engine::SpriteLibrary::Get(app.Icon);
        if (!sprite) continue;
        engine::GameObject* icon = engine::Instantiate(_TransIconTemplate, transform());
        if (!icon) continue;
        icon->SetActive(true);
        if (auto* image = icon->GetComponentInChildren<engine::Image>()) image->SetSprite(sprite);
        if (auto* button = icon->GetComponentInChildren<engine::Button>()) {
            const std::string url = app.Url;
            button->OnClick([url] { WebAddress::Open(url); }, icon);
        }
        ++icons_;
    }
    if (icons_ == 0)
        if (auto* caption = GetComponentInChildren<engine::Text>(true)) caption->SetEnabled(false);
}

}  // namespace Utility
