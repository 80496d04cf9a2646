/*
 * Keeps one shared dimmer under the topmost open screen that wants it. Awake finds the dimmer and
 * its Root, CollectScreens lists the candidate screens, and Update picks the top one every frame,
 * so screens need not report opening or closing. With no such screen, Root is switched off.
 */
#include "game/ui/PopupBg.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/UIBase.h"
#include "game/ui/UiExtension.h"

namespace Core::UI {

// Looks at direct children only and accepts null, so Awake can ask for Root even when PopupBg was
// not found.
static engine::GameObject* ChildNamed(engine::GameObject* go, const char* name) {
    if (!go) return nullptr;
    for (int i = 0; i < go->transform()->childCount(); ++i) {
        auto* c = go->transform()->GetChild(i)->gameObject();
        if (c->name() == name) return c;
    }
    return nullptr;
}

void PopupBg::Awake() {
    engine::GameObject* self = gameObject();
    _UI = self->name() == "PopupBg" ? self : ChildNamed(self, "PopupBg");
    _Root = ChildNamed(_UI.get(), "Root");
    // The authored alpha has to be read before Update overwrites it; without an image the 0.7
    // default stays.
    if (auto* img = _Root ? _Root->GetComponent<engine::Image>() : nullptr) _BgAlpha = ImageAlpha(img);
}

void PopupBg::Start() {
    CollectScreens();
    // Screens built after this start are collected once they are there.
    if (engine::HasDeferred()) engine::WhenDeferredBuilt(this, [this] { CollectScreens(); });
}

void PopupBg::CollectScreens() {
    auto collect = [this](engine::GameObject* from) {
        // Clearing first lets a later collection replace the list instead of adding screens twice.
        _ListUI.clear();
        if (!from) return;
        for (UIBase* ui : from->GetComponentsInChildren<UIBase>(false)) _ListUI.emplace_back(ui);
    };
    collect(gameObject());
    if (_ListUI.empty() && transform()->parent()) collect(transform()->parent()->gameObject());
}

void PopupBg::Update() {
    if (!_UI || !_Root) return;
    UIBase* top = nullptr;
    int topIndex = -1;
    for (auto& ref : _ListUI) {
        UIBase* ui = ref.get();
        if (!ui || !ui->IsEnableBg() || !ui->IsShow()) continue;
        const int idx = ui->SiblingIndex();
        // On equal indices the screen later in the list wins.
        if (idx >= topIndex) {
            topIndex = idx;
            top = ui;
        }
    }
    if (!top) {
        _Root->SetActive(false);
        return;
    }
    _Root->SetActive(true);
    // A top index of 5 gives 4; 0 stays 0 instead of becoming -1.
    _UI->transform()->SetSiblingIndex(std::max(topIndex - 1, 0));
    if (auto* img = _Root->GetComponent<engine::Image>()) SetImageAlpha(img, top->IsBgMask() ? _BgAlpha : 1.f / 255.f);
}

}  // namespace Core::UI
