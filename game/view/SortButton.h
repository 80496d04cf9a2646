#pragma once
#include <vector>

#include "engine/assets/Refs.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/view/SortType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace App::View {

// Chooses one order of the equipment grid and shows whether it is the current one.
class SortButton : public engine::Component {
public:
    void Start() override;

    std::vector<engine::SpriteRef> _SpriteBg;  // 0 normal, 1 selected
    engine::Ref<engine::Image> _ImageBg;
    engine::Ref<engine::Text> _Text;
    SortType _SortType = SortType::Get;
    engine::Color _DefaultTextColor;
};

}  // namespace App::View
