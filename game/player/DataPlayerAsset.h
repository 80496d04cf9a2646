#pragma once
#include "game/data/DataPlayer.h"

namespace App {

// The craft's record as the craft's _Asset field holds it (assets/data/DataPlayer.json).
using DataPlayerAsset = DataPlayer;

}  // namespace App
