#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/rx/Subject.h"
#include "game/ui/UIBase.h"
#include "game/weapon/IPreview.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace App::View {

// One weapon shown large: choosing it for a slot, plain details, or a gacha result (new, or
// already owned and refunded). Its advert raises the weapon to the highest owned level, and it
// tells the preview which weapon to show.
class WeaponDetails : public Core::UI::UIBase, public IPreviewSource {
public:
    enum class ShowType {
        Equipment = 0,
        Detail = 1,
        GachaGet = 2,
        GachaAcquired = 3,
    };
    struct WeaponDetailsParam {
        WeaponParameterPtr Parameter;
        WeaponDetails::ShowType ShowType = WeaponDetails::ShowType::Detail;
        Core::UI::UIBase* Parent = nullptr;
    };

    WeaponDetails() : UIBase("WeaponDetails") {}

    void Start() override;
    void OnOpen() override;
    void OnClose() override;
    engine::Observable<WeaponParameterPtr> StreamWeapon() const override { return _StreamWeapon.AsObservable(); }
    // The advert button can raise the shown weapon.
    bool CanRaise() const;

    engine::Ref<engine::Text> _TextName;
    engine::Ref<engine::Image> _ImageRarity;
    engine::Ref<engine::Image> _ImageSpecial;
    engine::Ref<engine::Image> _ImageShellType;
    engine::Ref<engine::Text> _TextLv;
    engine::Ref<engine::Text> _TextAtk;
    engine::Ref<engine::Text> _TextCost;
    engine::Ref<engine::Text> _TextAcquired;
    engine::Ref<engine::GameObject> _CostBg;
    engine::Ref<engine::GameObject> _ImageLv;
    engine::Ref<engine::GameObject> _ImageAtk;
    engine::Ref<engine::Button> _BtnEquipment;
    engine::Ref<engine::Button> _BtnEnhancement;
    WeaponParameterPtr _WeaponParameter;
    engine::Subject<WeaponParameterPtr> _StreamWeapon;
    ShowType _ShowType = ShowType::Detail;
    bool _IsLoaded = false;

protected:
    void PlaySeDecide() override {}

private:
    void Redraw();
    void RefreshAdButton();
};

}  // namespace App::View
