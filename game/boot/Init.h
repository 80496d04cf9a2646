#pragma once
#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"

namespace Scene {

// The boot sequence: starts the outside services on its first frame, then loads "Game".
class Init : public engine::Component {
public:
    // True once the outside services are started.
    static engine::ReactiveProperty<bool>& IsSetup();
    // Publishes true once, as soon as IsSetup is true (at once if it already is), then completes.
    static engine::Observable<bool> OnSetupObservable();

    // The scene loaded when the services are up.
    static constexpr const char* NextScene = "Game";

    void Awake() override;
    void Start() override;
};

}  // namespace Scene
