#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Core::UI {

class UIBase;

// The shared background dimmer: sits just below the top screen that wants it.
class PopupBg : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    engine::GameObject* Dimmer() const { return _UI.get(); }
    engine::GameObject* DimmerRoot() const { return _Root.get(); }

    engine::Ref<engine::GameObject> _UI;
    engine::Ref<engine::GameObject> _Root;
    std::vector<engine::Ref<UIBase>> _ListUI;
    float _BgAlpha = 0.7f;

private:
    void CollectScreens();
};

}  // namespace Core::UI
