#pragma once
#include <string>

#include "game/base/ActionBase.h"

namespace App::Scenario {

// The story scenario player of the "ScenarioEvent" scene. The sequencer sets EventNo and
// EventPrefix before it adds the scene.
class ScenarioEvent : public Utility::ActionBase {
public:
    inline static int EventNo = 0;
    inline static std::string EventPrefix;

    // With the saved round: page 1 of scenario `no` with `prefix` ("Scenario", "Ending") has a
    // line in any of its map, black, portrait or death parts.
    static bool IsExistScenario(int no, const std::string& prefix);
};

}  // namespace App::Scenario
