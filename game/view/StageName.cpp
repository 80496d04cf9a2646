/*
 * Keeps a label on the current stage's name. New stage indexes and language changes both lead to
 * Show, which looks the text up afresh.
 */
#include "game/view/StageName.h"

#include <algorithm>

#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/data/DataGame.h"
#include "game/flow/GameController.h"

namespace App::View {

std::string StageName::GetId(int v) { return "Text_StageName" + std::to_string(std::clamp(v, 1, 7)); }

void StageName::Start() {
    if (!_Text) _Text = GetComponent<engine::Text>();
    auto* gc = GameController::Instance();
    if (!gc) return;
    gc->StreamStageIndex()
        .Subscribe([this](const int& index) {
            index_ = index;
            Show();
        })
        .AddTo(this);
    Core::UI::Services::OnLanguageChanged().Subscribe([this](const engine::Unit&) { Show(); }).AddTo(this);
}

void StageName::Show() {
    // Nothing is written before the stream has given an index. Index 0 shows Text_StageName1, and
    // 6 or above Text_StageName7.
    if (index_) Core::UI::SetLabel(_Text.get(), Core::UI::Services::GetText(GetId(*index_ + 1)));
}

}  // namespace App::View
