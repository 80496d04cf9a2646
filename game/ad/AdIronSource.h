#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Ad {

// Starts the mediation SDK once the boot sequence has set up the services, and tells the advert
// manager when it is ready. One per process: a second copy destroys its object.
class AdIronSource : public engine::Component {
public:
    static AdIronSource* Instance() { return s_Instance.get(); }

    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    static inline engine::Ref<AdIronSource> s_Instance;
};

}  // namespace Ad
