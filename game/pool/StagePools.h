#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Refs.h"

namespace App {

// The pools a stage's phases take from, read from their template files, so they can be built
// before play: each enemy kind a generator spawns (its PoolSetter size, summed over the
// generators of a phase) and each enemy-shell kind a shooter fires (the shells its shooters can
// have out at once). A phase's pools stay for the whole stage, so a kind needs the most any
// one phase needs.
struct StagePoolSizes {
    std::map<std::string, int> enemies;  // template path -> clones
    std::map<std::string, int> shells;
};

// Bad or missing templates add nothing.
StagePoolSizes CollectStagePools(const std::vector<engine::TemplateRef>& phases);

}  // namespace App
