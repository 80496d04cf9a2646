#pragma once
#include "engine/core/Component.h"

namespace App::View {

// A label that shows the gacha tickets held (" 3 tickets").
class GachaTicket : public engine::Component {
public:
    void Start() override;
};

}  // namespace App::View
