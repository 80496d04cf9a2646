#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "game/base/PhaseGaugeData.h"

namespace App {
struct DataSystem;
}

namespace App::View {

// Asks the player, at chosen moments of the first round, to rate the game: after given play
// counts, after clearing given stages and after passing the middle boss of given stages. The
// prompt shows when the result screen has settled, and never again once the player agreed.
class Review : public engine::Component {
public:
    std::shared_ptr<const DataSystem> _DataSystem;

    void Start() override;

    // The two-step prompt (nothing once the player agreed to review).
    void ShowReview();
    // Opens the store page, remembers the agreement and reports it.
    void ShowReviewNative();

    bool IsReviewDue() const { return isReview; }

private:
    enum class Choice { None, Decide, Cancel };
    void ShowPopup(int type, const char* textId, std::function<void()> decide, std::function<void()> cancel,
                   std::function<void()> close);

    int round = 0;
    int stageNo = 0;
    int prevPhaseNo = 0;
    std::optional<PhaseGaugeData> phase;
    bool isReview = false;
};

}  // namespace App::View
