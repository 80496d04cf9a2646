#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Refs.h"
#include "engine/rx/Rx.h"
#include "game/data/DataShell.h"
#include "game/data/DataWeapon.h"
#include "game/data/DataWeaponSpecial.h"
#include "game/base/Types.h"
#include "game/numbers/DisplayLanguage.h"
#include "game/ui/Header.h"
#include "game/ui/PopupSystem.h"

namespace App {

// The "Game" scene's UI services: the UI event stream, the gacha ticket count, the header title
// stack and the icon look-ups. Takes the popup system's singleton slot.
class UIManager : public Core::UI::PopupSystem {
public:
    using HeaderParameter = View::Header::Parameter;

    std::vector<engine::SpriteRef> _SpriteRarity;        // by Rarity
    std::vector<engine::SpriteRef> _SpriteSpecial;       // by SpecialType
    std::vector<engine::SpriteRef> _SpriteSpecialBig;    // by SpecialType
    std::vector<engine::SpriteRef> _SpriteShellType;     // 0..2
    std::vector<engine::SpriteRef> _SpriteShellTypeBig;  // 0..2, Japanese lettering
    std::vector<engine::SpriteRef> _SpriteShellTypeBig_en;
    std::vector<engine::SpriteRef> _SpriteShellTypeBig_zh;

    // The UI manager of the open scenes, or null.
    static UIManager* Instance();

    void Start() override;

    engine::Observable<UIEvent> StreamEvent() const { return _StreamEvent.AsObservable(); }
    void SendEvent(UIEvent ev) {
        if (OnEventPublished) OnEventPublished(ev);
        _StreamEvent.OnNext(ev);
    }
    // Called with every event as it is published, before its subscribers see it (the trace).
    static inline std::function<void(UIEvent)> OnEventPublished;

    const engine::IReadOnlyReactiveProperty<int>& StreamGachaTicket() const { return _StreamGachaTicket; }
    // Tickets <- max(0, tickets + add), also into the save data (stored with the next save).
    void AddGachaTicket(int add);

    engine::Observable<std::optional<HeaderParameter>> OnHeader() const { return _StreamHeader.AsObservable(); }
    void PushHeader(const std::string& textId);
    void PopHeader();
    void SetHeaderText(const std::string& textId);
    void RestoreHeaderText();
    const std::vector<HeaderParameter>& HeaderStack() const { return _StackHeader; }

    // Opens the screen `nameUI` unless a screen transition is running (bound to buttons).
    void ShowFromInspector(const std::string& nameUI);

    engine::SpriteRef GetRaritySprite(Rarity rarity) const;
    engine::SpriteRef GetSpecialSprite(SpecialType type) const;
    engine::SpriteRef GetSpecialSpriteBig(SpecialType type) const;
    engine::SpriteRef GetShellType(ShellType type, bool big) const;
    engine::SpriteRef GetShellTypeBigLang(int index) const;
    // 1 for the beam kinds, 2 for Reflection, 0 for Normal and anything else.
    static int ShellTypeIconIndex(ShellType type);
    // The big icon set for a display language: Chinese sets for the Chinese variants, Japanese
    // for Japanese, English for every other language.
    const std::vector<engine::SpriteRef>& ShellTypeBigSet(DisplayLanguage language) const;

private:
    static engine::SpriteRef At(const std::vector<engine::SpriteRef>& list, int index);

    engine::Subject<UIEvent> _StreamEvent;
    engine::ReactiveProperty<int> _StreamGachaTicket{0};
    engine::Subject<std::optional<HeaderParameter>> _StreamHeader;
    std::vector<HeaderParameter> _StackHeader;  // back() is the top
};

}  // namespace App
