#pragma once
#include <string>
#include <vector>

#include "engine/assets/Refs.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/tables/WeaponParameter.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace App::View {

class IWeaponSelect;

// One weapon card: name, rarity, attack and the barrels of its orbit drawn with its shell sprite.
// A grid card has slot -1; a slot card stands for its slot.
class WeaponSelectItem : public engine::Component {
public:
    struct SpriteShell {
        int No = 0;
        engine::SpriteRef Sprite;
    };

    void Awake() override;
    void Start() override;
    void Update() override;

    virtual void SetParameter(WeaponParameterPtr param);
    virtual float OffsetAmount() const { return 15.f; }
    void SetAnimation(const std::string& trigger);
    // The card the tutorial points at.
    bool IsTutorial() const;
    const WeaponParameterPtr& Parameter() const { return _Parameter; }
    int WeaponNo() const;
    // Draws the card now.
    void Refresh();

    int _Slot = -1;
    engine::Ref<engine::Text> _TextName;
    engine::Ref<engine::Image> _ImageRarity;
    engine::Ref<engine::Text> _TextAtk;
    std::vector<engine::Ref<engine::Image>> _ImageOrbit;
    engine::Ref<engine::Image> _ImageShellType;
    std::vector<SpriteShell> _SpriteShell;
    engine::Ref<engine::GameObject> _EnhancementBg;
    engine::Ref<engine::Image> _EnhancementHeader;
    std::vector<engine::SpriteRef> _EnhancementHeaderSprite;
    bool _IsReqRefresh = false;
    WeaponParameterPtr _Parameter;

protected:
    IWeaponSelect* Select() const;
    // Follows the slot badges of the screen (slot cards carry none).
    virtual void SetSlotIcon();

private:
    bool slotIconBound_ = false;
};

}  // namespace App::View
