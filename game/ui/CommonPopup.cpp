/*
 * Fills two popups from the argument that came with the request, after UIBase::OnOpen has
 * activated the screen and started its fade. CommonPopup chooses its buttons and text, and swaps a
 * visible rectangle for the banner until it closes. MessagePopup sets its two labels and resizes
 * the comment a little later.
 */
#include "game/ui/CommonPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"

namespace App::View {

void CommonPopup::OnOpen() {
    UIBase::OnOpen();
    PopupParam arg;
    if (_PopupParam) {
        // Argument() gives null unless the stored type is exactly this nested PopupParam. The
        // defaults then stand: one close button, and the label keeps the text it had.
        if (auto* p = _PopupParam->Argument<PopupParam>()) arg = *p;
    }
    for (auto& b : _Btn)
        if (b) b->SetActive(false);
    auto show = [this](BtnType t) {
        const auto i = std::size_t(t);
        if (i < _Btn.size() && _Btn[i]) _Btn[i]->SetActive(true);
    };
    if (arg.Type == PopupType::Double) {
        show(BtnType::Decide);
        show(BtnType::Cancel);
    } else {
        show(BtnType::Close);
    }
    if (!arg.TextId.empty())
        Core::UI::SetLabel(_Text.get(), Core::UI::Services::GetText(arg.TextId));
    else if (!arg.Text.empty())
        Core::UI::SetLabel(_Text.get(), arg.Text);
    if (Core::UI::Services::IsRectangleShown()) {
        // Remembers that this popup made the swap, so OnClose undoes it only in that case.
        _IsShowAdRectangle = true;
        Core::UI::Services::ShowBanner();
        Core::UI::Services::HideRectangle();
    }
}

void CommonPopup::OnClose() {
    UIBase::OnClose();
    if (_IsShowAdRectangle) {
        _IsShowAdRectangle = false;
        Core::UI::Services::HideBanner();
        Core::UI::Services::ShowRectangle();
    }
}

void MessagePopup::OnOpen() {
    UIBase::OnOpen();
    MessagePopup::PopupParam arg;
    if (_PopupParam) {
        if (auto* p = _PopupParam->Argument<PopupParam>()) arg = *p;
    }
    Core::UI::SetLabel(_TextTitle.get(), arg.Title);
    Core::UI::SetLabel(_TextComment.get(), arg.Comment);
    // Fit the comment to its text once the label has laid it out.
    engine::Scheduler::AfterFrames(engine::OwnerToken(this), 1, [this] {
        engine::Scheduler::EndOfFrame(engine::OwnerToken(this), [this] {
            engine::Text* t = _TextComment.get();
            if (!t) return;
            const float h = Core::UI::PreferredHeight(t);
            Core::UI::SetRectHeight(t, h);
            // A height of 200 puts the label at y = -100.
            Core::UI::SetAnchoredY(t, -h / 2.f);
        });
    });
}

}  // namespace App::View
