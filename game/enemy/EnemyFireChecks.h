#pragma once

namespace engine {
struct AssetCheckContext;
}

namespace App {

// Content checks of enemy fire, bosses and action events over every template: each shooter's
// shell template is an enemy shell, a generator's shooter sits below it, boss parts and
// vitality-driven components sit on an enemy, and every action event finds what it acts on.
void CheckEnemyFire(engine::AssetCheckContext& ctx);

}  // namespace App
