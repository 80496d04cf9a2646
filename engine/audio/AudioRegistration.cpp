/*
 * Connects AssetRef<AudioClip> to AudioLibrary::Get, so references resolve through the library's
 * clips.
 */
#include "engine/audio/AudioRegistration.h"

#include "engine/assets/Refs.h"
#include "engine/audio/AudioClip.h"

namespace engine {

void RegisterAudioComponents() {
    AssetRef<AudioClip>::SetResolver([](const std::string& path) { return AudioLibrary::Get(path); });
}

}  // namespace engine
