/*
 * Holds the ticket count, the stack of header titles and the icon tables for the UI. Ticket
 * changes go to both the stream and the save data. Each header operation publishes the title now
 * to be shown, or an empty value when none is left, on which Header closes. The icon look-ups turn
 * an enum value into an index and read the table through At.
 */
#include "game/ui/UIManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/save/SaveManager.h"
#include "game/ui/UIBase.h"

namespace App {

// Null also when the singleton slot holds a popup system that is not a UIManager.
UIManager* UIManager::Instance() { return dynamic_cast<UIManager*>(Core::UI::PopupSystem::Instance()); }

void UIManager::Start() {
    if (auto* save = SaveManager::Instance()) _StreamGachaTicket.SetValue(save->Game().GachaTicket);
}

void UIManager::AddGachaTicket(int add) {
    // Added in 64 bits so the sum cannot overflow before the clamp: 5 and -8 give 0, and
    // 0x7fffffff plus 1 stays 0x7fffffff.
    const long long sum = static_cast<long long>(_StreamGachaTicket.Value()) + add;
    const int tickets = static_cast<int>(std::clamp<long long>(sum, 0, 0x7fffffff));
    _StreamGachaTicket.SetValue(tickets);
    if (auto* save = SaveManager::Instance()) save->Game().GachaTicket = tickets;
}

void UIManager::PushHeader(const std::string& textId) {
    // The depth is the size before the push, so the first title gets 0, the value on which Header
    // opens, and the second gets 1.
    HeaderParameter p{textId, static_cast<int>(_StackHeader.size())};
    _StackHeader.push_back(p);
    _StreamHeader.OnNext(p);
}

void UIManager::PopHeader() {
    // Popping an empty stack is allowed and still publishes the empty value.
    if (!_StackHeader.empty()) _StackHeader.pop_back();
    RestoreHeaderText();
}

void UIManager::SetHeaderText(const std::string& textId) {
    // Nothing is pushed: over one stacked title this publishes depth 1, so Header changes its text
    // without opening again.
    _StreamHeader.OnNext(HeaderParameter{textId, static_cast<int>(_StackHeader.size())});
}

void UIManager::RestoreHeaderText() {
    if (_StackHeader.empty()) _StreamHeader.OnNext(std::nullopt);
    else _StreamHeader.OnNext(_StackHeader.back());
}

void UIManager::ShowFromInspector(const std::string& nameUI) {
    if (Core::UI::UIBase::IsTransition()) return;
    Show(nameUI);
}

engine::SpriteRef UIManager::At(const std::vector<engine::SpriteRef>& list, int index) {
    // An enum value with no entry in its table gives an empty sprite reference instead of reading
    // past the end.
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[static_cast<std::size_t>(index)];
}

engine::SpriteRef UIManager::GetRaritySprite(Rarity rarity) const { return At(_SpriteRarity, static_cast<int>(rarity)); }
engine::SpriteRef UIManager::GetSpecialSprite(SpecialType type) const { return At(_SpriteSpecial, static_cast<int>(type)); }
engine::SpriteRef UIManager::GetSpecialSpriteBig(SpecialType type) const {
    return At(_SpriteSpecialBig, static_cast<int>(type));
}

int UIManager::ShellTypeIconIndex(ShellType type) {
    switch (type) {
    case ShellType::Laser:
    case ShellType::Refraction:
    case ShellType::Through:
    case ShellType::BothSideLaser:
    case ShellType::FullScreen:
        return 1;
    case ShellType::Reflection:
        return 2;
    default:
        return 0;
    }
}

engine::SpriteRef UIManager::GetShellType(ShellType type, bool big) const {
    const int index = ShellTypeIconIndex(type);
    // Reflection gives index 2, so big in Japanese reads _SpriteShellTypeBig[2]. The language sets
    // must therefore keep the same order.
    return big ? GetShellTypeBigLang(index) : At(_SpriteShellType, index);
}

const std::vector<engine::SpriteRef>& UIManager::ShellTypeBigSet(DisplayLanguage language) const {
    switch (language) {
    case DisplayLanguage::Chinese:
    case DisplayLanguage::ChineseSimplified:
    case DisplayLanguage::ChineseTraditional:
        return _SpriteShellTypeBig_zh;
    case DisplayLanguage::Japanese:
        return _SpriteShellTypeBig;
    default:
        return _SpriteShellTypeBig_en;
    }
}

engine::SpriteRef UIManager::GetShellTypeBigLang(int index) const {
    return At(ShellTypeBigSet(CurrentDisplayLanguage()), index);
}

}  // namespace App
