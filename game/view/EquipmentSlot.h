#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/view/IEquipmentSlot.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace App::View {

// A slot card of the enhancement screen: shows the slot's weapon and buys levels on taps. A short
// tap buys one level; holding repeats, and from one second into the hold each repeat buys about
// one percent of the level at once (lowered to what the balance pays for).
class EquipmentSlot : public engine::Component, public IEquipmentSlot {
public:
    static constexpr int BaloonShowCount = 5;
    // The opacity of a slot with no weapon.
    static constexpr float kEmptyAlpha = 0.45f;

    // Levels one bulk repeat asks for at level `lv`: max(1, floor(lv * 0.01)), never past the top
    // of the 64-bit range.
    static std::uint64_t BulkStep(std::uint64_t lv);

    void Start() override;
    void OnDisable() override;

    void UpdateEquip(const EquipData& equip) override;
    void UpdateSlotInfo() override;
    void UpdateEnhancement(const CustomInteger& total) override;
    void SetAnimOpen() override;
    void SetAnimEquip(const EquipData& equip) override;
    // The upgrade flash.
    void SetAnimEmphasis();

    int Slot() const { return _Slot; }
    int WeaponNo() const { return _WeaponNo; }
    const std::optional<EquipData>& Equip() const { return _EquipData; }
    static int ShortTapCount() { return _ShortTapCount; }
    static void ResetShortTapCount() { _ShortTapCount = 0; }

    int _Slot = 0;
    engine::Ref<engine::Text> _TextAtk;
    engine::Ref<engine::Text> _TextName;
    engine::Ref<engine::Text> _TextCost;
    engine::Ref<engine::Text> _TextLv;
    engine::Ref<engine::Image> _ImageRarity;
    engine::Ref<engine::GameObject> _BgEffect;
    engine::Ref<engine::GameObject> _Balloon;
    int _WeaponNo = 0;
    std::optional<EquipData> _EquipData;
    inline static int _ShortTapCount = 0;

private:
    static void PlayLevelUp();
    void OnTap();
    void Refresh();

    std::optional<double> longTapStartTime;
    CustomInteger totalCoin;
    engine::TweenHandle move_;
    engine::TweenHandle scale_;
    engine::TweenHandle flash_;
};

}  // namespace App::View
