#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/numbers/CustomInteger.h"
#include "game/ui/UIBase.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace App::View {

// Flies the earned coins into the balance, shows the stage name in the header and starts the
// next play.
class Result : public Core::UI::UIBase {
public:
    Result() : UIBase("Result") {}

    bool IsEnableBg() const override { return false; }
    std::string HeaderTextId() const override { return _StageNameTextId; }
    void Start() override;
    void OnOpen() override;
    void OnDecide() override;

    // Flies `add` coins in and counts the balance up from (balance - add).
    void AnimCoin(const CustomInteger& add);

    engine::Ref<engine::CanvasGroup> _CanvasGroupCoin;
    engine::Ref<engine::GameObject> _CoinMoveTarget;
    engine::Ref<engine::Text> _TextAddCoin;
    engine::Ref<engine::Text> _TextTotalCoin;
    float _CoinMoveSec = 1.f;
    float _CoinMoveDelay = 0.5f;
    float _TotalCoinCountupSec = 1.f;
    std::string _StageNameTextId;
    bool _IsRetry = false;
    CustomInteger _Coin;
    CustomInteger _TotalCoin;
    engine::Vec2 _DefaultPosition;

private:
    void CancelTweens(bool complete);
    std::vector<engine::TweenHandle> tweens_;
};

}  // namespace App::View
