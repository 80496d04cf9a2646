#pragma once
#include "engine/assets/Refs.h"
#include "engine/core/Component.h"

namespace Utility {

// The cross-promotion row: one icon per promoted app of the settings asset that has an icon and
// a web address; a click opens the address. Without any, the row's caption is switched off.
class AppIcons : public engine::Component {
public:
    engine::TemplateRef _TransIconTemplate;

    void Start() override;
    int IconCount() const { return icons_; }

private:
    int icons_ = 0;
};

}  // namespace Utility
