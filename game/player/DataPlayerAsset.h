#pragma once
#include "engine/assets/Refs.h"
#include "game/data/DataPlayer.h"

namespace App {

// DataPlayer as a loadable asset (assets/data/DataPlayer.json), for the craft's _Asset field.
struct DataPlayerAsset : engine::DataAsset, DataPlayer {};

}  // namespace App
