/*
 * Shows the saved score when the screen opens, over the placeholders written by Start. Opening
 * also swaps the rectangle ad for the banner, and closing swaps them back and sends ReturnResult.
 */
#include "game/view/Ranking.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/numbers/CustomInteger.h"
#include "game/save/SaveManager.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"

namespace App::View {

namespace S = Core::UI::Services;

namespace {

// Replaces the first occurrence only; text without the key comes back unchanged.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
    if (auto at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

}  // namespace

void Ranking::Start() {
    // The rank keeps its dashes, as nothing here writes it again; the score's dashes last until
    // OnOpen.
    Core::UI::SetLabel(_TextRank.get(), Replace(S::GetText("Text_Ranking_Unit"), "{n}", "--"));
    Core::UI::SetLabel(_TextScore.get(), "----");
    HideButtonAnim();
}

void Ranking::OnOpen() {
    UIBase::OnOpen();
    CustomInteger score;
    if (auto* save = SaveManager::Instance()) score = save->Game().Score();
    Core::UI::SetLabel(_TextScore.get(), score.ToUnit(false, false));
    HideButtonAnim();
    S::PlaySeDecide();
    S::ShowBanner();
    S::HideRectangle();
}

void Ranking::OnClose() {
    UIBase::OnClose();
    S::SendUIEvent(S::UiEvent::ReturnResult);
    S::HideBanner();
    S::ShowRectangle();
}

// Builds no entries. References that are already empty are skipped, and the vector is cleared so
// none to destroyed objects remain.
void Ranking::BuildList() {
    for (auto& item : _Items)
        if (auto* go = item.get()) engine::Destroy(go);
    _Items.clear();
}

void Ranking::HideButtonAnim() {
    if (auto* anim = _BtnAnim.get()) anim->SetActive(false);
}

}  // namespace App::View
