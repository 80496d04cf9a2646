#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Utility {

// Freezes play while the device is offline and shows the offline overlay; the return of the
// connection restores the time scale that was in force. Checks once a second of unscaled time.
class InternetDisconnected : public engine::Component {
public:
    static constexpr double CheckInterval = 1.0;

    engine::Ref<engine::GameObject> _Root;  // the offline overlay
    double _Time = 0.0;                     // unscaled time of the last check
    float _TimeScale = 1.f;                 // the time scale saved while offline

    // The platform reports no internet (the settings asset or --offline can say so too).
    static bool IsOffline();

    void Start() override;
    void Update() override;
};

}  // namespace Utility
