#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace App {
struct DataSystem;
}

namespace App::View {

// Shows an interstitial after every few result screens (none while the tutorial runs).
class AdInterstitialPresenter : public engine::Component {
public:
    std::shared_ptr<const DataSystem> _DataSystem;

    void Start() override;

private:
    void OnResult();
};

}  // namespace App::View
