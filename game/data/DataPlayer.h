#pragma once

#include "game/data/DataBase.h"

namespace App {

struct DataPlayer : DataBase {
    float PenaltySec = 0.0f;  // seconds taken from the count-down per hit on the craft
};

}  // namespace App
