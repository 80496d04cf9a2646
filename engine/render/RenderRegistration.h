#pragma once
namespace engine {
// Template names of the render components (SpriteRenderer, Camera) and the sprite resolver.
void RegisterRenderComponents();
}
