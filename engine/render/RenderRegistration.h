#pragma once
namespace engine {
// Template names of the render components (SpriteRenderer, Camera) and the sprite resolver.
void RegisterRenderComponents();
// The animator controller's data type ("AnimatorController", files under assets/anim/) and records.
void RegisterAnimatorTypes();
}
