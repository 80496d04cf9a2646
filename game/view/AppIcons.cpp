/*
 * Builds a row of clickable app icons from the current settings: one pass filters the apps and
 * instantiates an icon for each, a second centres the icons that have a RectTransform.
 */
#include "game/view/AppIcons.h"

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/data/ResourceManager.h"
#include "game/services/WebAddress.h"

namespace Utility {

namespace {
constexpr float kIconGap = 24.f;
}  // namespace

void AppIcons::Start() {
    const auto settings = App::ResourceManager::CurrentSettings();
    std::vector<engine::RectTransform*> row;
    for (const auto& app : settings.AppIcons.AndroidApps) {
        // An entry without an icon name or a web address is skipped, so it takes no place in the
        // row.
        if (app.Url.empty() || app.Icon.empty() || !WebAddress::IsWeb(app.Url)) continue;
        auto sprite = engine::SpriteLibrary::Get(app.Icon);
        if (!sprite) continue;
        engine::GameObject* icon = engine::Instantiate(_TransIconTemplate, transform());
        if (!icon) continue;
        icon->SetActive(true);
        // The template's child "Icon" shows the app (the template itself when it has none).
        engine::Transform* face = icon->transform()->Find("Icon");
        engine::GameObject* holder = face ? face->gameObject() : icon;
        if (auto* image = holder->GetComponent<engine::Image>()) image->SetSprite(sprite);
        if (auto* button = icon->GetComponentInChildren<engine::Button>()) {
            // The click handler runs long after this loop, so it holds its own copy of the
            // address.
            const std::string url = app.Url;
            button->OnClick([url] { WebAddress::Open(url); }, icon);
        }
        if (auto* rt = dynamic_cast<engine::RectTransform*>(icon->transform())) row.push_back(rt);
        ++icons_;
    }
    // Side by side, centred under the caption.
    float width = 0.f;
    for (auto* rt : row) width += rt->sizeDelta().x;
    // Gaps lie only between icons. The empty test matters because size() is unsigned and 0 - 1
    // would wrap to a huge number.
    width += kIconGap * float(row.empty() ? 0 : row.size() - 1);
    // Three icons 100 wide span 348, so x starts at -174 and the centres land at -124, 0 and 124.
    float x = -width * 0.5f;
    for (auto* rt : row) {
        float w = rt->sizeDelta().x;
        rt->SetAnchoredPosition({x + w * 0.5f, rt->anchoredPosition().y});
        x += w + kIconGap;
    }
    if (icons_ == 0)
        if (auto* caption = GetComponentInChildren<engine::Text>(true)) caption->SetEnabled(false);
}

}  // namespace Utility
