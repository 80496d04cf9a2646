/*
 * Disables the object's sprite when the save's ProgressRound is above zero; without a save manager
 * or a sprite nothing changes.
 */
#include "game/enemy/Enemy0080.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/save/SaveManager.h"

namespace App {

void Enemy0080::Start() {
    auto* save = SaveManager::Instance();
    if (!save || save->Game().ProgressRound <= 0) return;
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
}

}  // namespace App
