/*
 * Runs the life of a screen. Awake finds its objects, subscribes to requests carrying its type
 * name and wires its buttons; a request stores its parameter and calls OnOpen. OnDecide and
 * OnCancel run their callback and then go through OnClose, whose fade ends by hiding Root and
 * running the close callback. _IsTransition is shared by all screens, so a fade in one blocks the
 * bound buttons of the others too.
 */
#include "game/ui/UIBase.h"

#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/PopupSystem.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"

namespace Core::UI {

UIBase::UIBase(std::string typeName) : typeName_(std::move(typeName)) {}
UIBase::~UIBase() = default;

engine::GameObject* FindInTree(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    engine::Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        if (auto* found = FindInTree(t->GetChild(i)->gameObject(), name)) return found;
    }
    return nullptr;
}

static engine::GameObject* DirectChild(engine::GameObject* go, const std::string& name) {
    if (!go) return nullptr;
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        auto* c = t->GetChild(i)->gameObject();
        if (c->name() == name) return c;
    }
    return nullptr;
}

void UIBase::OnDestroy() {
    // A screen that goes away in the middle of its fade must not leave every button blocked.
    if (fade_.IsActive()) _IsTransition = false;
}

void UIBase::Awake() {
    static bool resetHooked = false;
    if (!resetHooked) {
        // The flag is static and outlives a world, so one listener, added by the first screen to
        // wake, serves every screen.
        resetHooked = true;
        engine::World::AddResetListener([] { _IsTransition = false; });
    }
    engine::GameObject* self = gameObject();
    // A null screen is passed on by DirectChild and FindInTree, so a screen without its objects
    // simply ends up with no Root and no buttons.
    engine::GameObject* screen = self->name() == typeName_ ? self : DirectChild(self, typeName_);
    screen_ = screen;
    engine::GameObject* root = DirectChild(screen, "Root");
    _UI = root;
    if (root) _CanvasGroup = root->GetComponent<engine::CanvasGroup>();
    if (auto size = ReferenceResolutionAbove(screen ? screen : self)) _CanvasSize = *size;

    // This is where the screen subscribes to requests, so the popup system has to exist by the
    // time Awake runs.
    if (auto* popup = PopupSystem::Instance()) {
        popup->StreamPopup()
            .Where([this](const PopupRequest& r) { return r.name == typeName_; })
            .Subscribe([this](const PopupRequest& r) {
                // Asked for while fading out: the screen opens again at once, and the request it
                // was closing for still gets its close callback, once.
                PopupParamPtr interrupted;
                // When the same parameter is asked for again it is not taken out, so its close
                // callback waits for the next close.
                if (closing_ && _PopupParam != r.param) interrupted = std::move(_PopupParam);
                _PopupParam = r.param;
                // Opening comes first, so the interrupted callback finds the screen open and
                // closing_ already cleared.
                OnOpen();
                if (interrupted) interrupted->CallClose();
            })
            .AddTo(this);
    }
    // Calls through these member pointers are still virtual, so a derived screen's OnClose,
    // OnDecide or OnCancel is the one that runs.
    BindButton("ButtonClose", &UIBase::OnClose);
    BindButton("ButtonDecide", &UIBase::OnDecide);
    BindButton("ButtonCancel", &UIBase::OnCancel);
    // Comes last so that overrides can use _UI and the canvas group, as Header does to resize
    // itself.
    OnCreate();
}

void UIBase::BindButton(const char* name, void (UIBase::*action)()) {
    engine::GameObject* go = FindInTree(_UI.get(), name);
    if (!go) return;
    auto* button = go->GetComponent<engine::Button>();
    if (!button) return;
    // The throttle stands before the filters, so a click they reject still starts the 0.1 window.
    // The isShow_ filter drops clicks from the moment OnClose begins, which keeps a second click
    // from closing the screen twice.
    OnClickAsObservable(button)
        .ThrottleFirst(0.1)
        .Where([this](const engine::Unit&) { return isShow_; })
        .Where([](const engine::Unit&) { return !_IsTransition; })
        .Subscribe([this, action](const engine::Unit&) { (this->*action)(); })
        .AddTo(this);
}

int UIBase::SiblingIndex() const { return transform()->GetSiblingIndex(); }

void UIBase::OnOpen() {
    isShow_ = true;
    closing_ = false;
    if (_UI) _UI->SetActive(true);
    _IsIgnoreCloseSe = false;
    OpenAnim();
    PlaySeOpen();
    SetHeader(true);
}

void UIBase::OnClose() {
    isShow_ = false;
    // Must be set before CloseAnim: without a canvas group the callback runs inside that call and
    // clears it again.
    closing_ = true;
    CloseAnim([this] {
        closing_ = false;
        if (_UI) _UI->SetActive(false);
        // The callback may open this screen again; keep the parameter it closed with alive.
        PopupParamPtr param = std::move(_PopupParam);
        _PopupParam = nullptr;
        if (param) param->CallClose();
    });
    // OnDecide and OnCancel have played their own sound and set the flag, so the close sound is
    // left out once.
    if (!_IsIgnoreCloseSe) PlaySeClose();
    _IsIgnoreCloseSe = false;
    SetHeader(false);
}

// The decide callback runs while the screen still counts as shown; the close callback follows as
// well, when the fade is over.
void UIBase::OnDecide() {
    if (_PopupParam) _PopupParam->CallDecide();
    PlaySeDecide();
    _IsIgnoreCloseSe = true;
    OnClose();
}

void UIBase::OnCancel() {
    if (_PopupParam) _PopupParam->CallCancel();
    PlaySeCancel();
    _IsIgnoreCloseSe = true;
    OnClose();
}

void UIBase::OpenAnim() {
    engine::CanvasGroup* cg = _CanvasGroup.get();
    if (!cg) return;
    // A fade-out still running would keep pulling the alpha down against the new fade.
    fade_.Cancel();
    SetGroupAlpha(cg, 0.f);
    _IsTransition = true;
    fade_ = engine::Tweens::Value(cg, 0.f, 1.f, AnimSec(), [cg](float a) { SetGroupAlpha(cg, a); })
                .SetEase(engine::Ease::Linear)
                .OnComplete([] { _IsTransition = false; });
}

void UIBase::CloseAnim(std::function<void()> cb) {
    engine::CanvasGroup* cg = _CanvasGroup.get();
    if (!cg) {
        if (cb) cb();
        return;
    }
    fade_.Cancel();
    _IsTransition = true;
    // Starts from the present alpha to avoid a jump: a screen closed at 0.4 fades from 0.4 to 0,
    // still over the full AnimSec().
    const float from = GroupAlpha(cg);
    fade_ = engine::Tweens::Value(cg, from, 0.f, AnimSec(), [cg](float a) { SetGroupAlpha(cg, a); })
                .SetEase(engine::Ease::Linear)
                .OnComplete([cg, cb = std::move(cb)] {
                    SetGroupAlpha(cg, 0.f);
                    if (cb) cb();
                    _IsTransition = false;
                });
}

void UIBase::PlaySeClose() { Services::PlaySeCancel(); }
void UIBase::PlaySeDecide() { Services::PlaySeDecide(); }
void UIBase::PlaySeCancel() { Services::PlaySeCancel(); }

// Push and pop pair up only if HeaderTextId() is empty, or not empty, at both opening and closing.
void UIBase::SetHeader(bool isSet) {
    const std::string id = HeaderTextId();
    if (id.empty()) return;
    if (isSet)
        Services::PushHeader(id);
    else
        Services::PopHeader();
}

// Replaces the title shown without touching the stack; an empty id brings the stacked title back.
void UIBase::SetHeaderText(const std::string& id) {
    if (id.empty())
        Services::RestoreHeaderText();
    else
        Services::SetHeaderText(id);
}

}  // namespace Core::UI
