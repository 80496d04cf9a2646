#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/numbers/CustomInteger.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace App {
class DataGame;
}

namespace App::View {

// Counts the play's score down and its coins up, offers a rewarded video that multiplies the
// coins, then leads to the result screen.
class GameOver : public Core::UI::UIBase {
public:
    GameOver() : UIBase("GameOver") {}

    bool IsEnableBg() const override { return false; }
    void Start() override;
    void OnOpen() override;
    void OnDecide() override;

    // The advert button's label: "x" and the ratio in its shortest decimal form (x2, x1.5).
    static std::string RatioLabel(float ratio);

    std::shared_ptr<const DataGame> _DataGame;
    engine::Ref<engine::Text> _TextScore;
    engine::Ref<engine::Text> _TextBonusEnemy;
    engine::Ref<engine::Text> _TextCoin;
    engine::Ref<engine::Text> _TextAdsCoin;
    engine::Ref<engine::Button> _BtnDecide;
    engine::Ref<engine::Button> _BtnAds;
    // Shown instead of the time-out title after a stage clear (optional).
    engine::Ref<engine::Text> _TextTitle;

    bool IsEvent() const { return isEvent_; }

private:
    void Open();
    void CancelTweens();
    static void PlayCoinSe();
    void OnAdsReward();

    CustomInteger score_;
    CustomInteger coin_;
    bool isEvent_ = false;
    bool cleared_ = false;
    std::vector<engine::TweenHandle> tweens_;
};

}  // namespace App::View
