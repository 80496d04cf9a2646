#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSource;

// The audio module: the back-end in use (the null one until another is set) and the global volume.
class Audio {
public:
    // Null restores the null back-end. Playing sources are stopped first.
    static void SetBackend(std::shared_ptr<AudioBackend> backend);
    static AudioBackend& backend();
    static bool HasDevice() { return backend().HasDevice(); }

    // Global volume 0..1, applied on top of every source's own volume.
    static float volume();
    static void SetVolume(float v);

    // Sources that are playing or paused.
    static int playingSourceCount();

    // Registers the frame hook (once); sources do it on their first play.
    static void Install();

private:
    friend class AudioSource;
    static void Register(AudioSource* s);
    static void Unregister(AudioSource* s);
};

}  // namespace engine
