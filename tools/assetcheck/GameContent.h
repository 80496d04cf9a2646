#pragma once

namespace assetcheck {

// Registers the game's component, data and record types and its cross-checks
// (engine::AssetChecks::Add), so that every file can be checked against them.
void RegisterGameContent();

}  // namespace assetcheck
