/*
 * Describes the player's components to the engine's registry, tying the field names that templates
 * use to the members they fill. A static flag turns every call after the first into a no-op.
 */
#include "game/player/PlayerRegistration.h"

#include "engine/assets/PropertyField.h"
#include "engine/assets/Registry.h"
#include "game/player/DataPlayerAsset.h"
#include "game/player/ThrusterFlicker.h"
#include "game/player/UnitPlayer.h"

namespace App {

void RegisterPlayerComponents() {
    using engine::Registry;
    // Once per process: loaded templates keep pointers to the registered descriptions.
    static bool done = false;
    if (done) return;
    done = true;

    auto player = Registry::Register<UnitPlayer>("UnitPlayer").Field("_Shield", &UnitPlayer::_Shield);
    // Set through a function because _Asset has another pointer type than the record;
    // UnitPlayer::Setup casts it back.
    engine::PropertyField<std::shared_ptr<const DataPlayerAsset>>(
        player, "_Asset", [](UnitPlayer& u, std::shared_ptr<const DataPlayerAsset> d) { u._Asset = std::move(d); });
    Registry::Register<ThrusterFlicker>("ThrusterFlicker")
        .Field("_Amplitude", &ThrusterFlicker::_Amplitude)
        .Field("_Frequency", &ThrusterFlicker::_Frequency);
}

}  // namespace App
