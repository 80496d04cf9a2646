#pragma once
namespace engine {
// Lets template fields name clips by resource path (the clip resolver of AssetRef<AudioClip>).
void RegisterAudioComponents();
}
