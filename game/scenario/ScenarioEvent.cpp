#include "game/scenario/ScenarioEvent.h"

#include "game/save/SaveManager.h"
#include "game/text/TextData.h"

namespace App::Scenario {

bool ScenarioEvent::IsExistScenario(int no, const std::string& prefix) {
    auto* save = SaveManager::Instance();
    const int round = save ? save->Game().ScenarioFlag.Round : 1;
    for (const char* part : {"1_Map", "1_Black", "1_Human", "1_Death"}) {
        auto lines = TextData::GetScenario(no, round, prefix + part).first;
        if (lines && !lines->empty()) return true;
    }
    return false;
}

}  // namespace App::Scenario
