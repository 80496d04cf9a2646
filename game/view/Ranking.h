#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/UIBase.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace App {

// Ranking records of an online ranking (none is fetched on the desktop).
class Ranking {
public:
    struct RankingData {
        int Score = 0;
        std::string Guid;
    };
    std::vector<RankingData> Records;
};

}  // namespace App

namespace App::View {

// The ranking screen: the player's own saved total score; no rank without an online ranking.
class Ranking : public Core::UI::UIBase {
public:
    Ranking() : UIBase("Ranking") {}

    bool IsEnableBg() const override { return false; }
    std::string HeaderTextId() const override { return "Text_Ranking"; }
    void Start() override;
    void OnOpen() override;
    void OnClose() override;

    engine::Ref<engine::Text> _TextRank;
    engine::Ref<engine::Text> _TextScore;
    std::vector<engine::Ref<engine::GameObject>> _Items;
    engine::Ref<engine::GameObject> _BtnAnim;

    // Destroys and forgets the list's items.
    void BuildList();

private:
    void HideButtonAnim();
};

}  // namespace App::View
