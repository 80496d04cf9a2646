#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// SDL_mixer: every playing source gets a mixer channel of its own (more are allocated as needed).
// Clips are decoded whole into chunks, music included, so two tracks can cross-fade on two channels.
class SdlAudioBackend : public AudioBackend {
public:
    // Null when no audio device can be opened (the reason goes to standard error).
    static std::shared_ptr<SdlAudioBackend> Open(int frequency = 44100, int chunkSize = 1024);
    ~SdlAudioBackend() override;

    bool HasDevice() const override { return true; }
    bool Prepare(AudioClip& clip) override;
    Voice Start(AudioClip& clip, double offset, bool loop, float volume) override;
    void Stop(Voice v) override;
    void Pause(Voice v) override;
    void Resume(Voice v) override;
    void SetVolume(Voice v, float volume) override;
    void SetLoop(Voice v, bool loop) override;
    void Update() override;

private:
    SdlAudioBackend() = default;
    struct Channel {
        bool used = false;
        bool loop = false;
        bool paused = false;
        Mix_Chunk* full = nullptr;  // the clip's chunk (owned by the clip)
        Mix_Chunk* view = nullptr;  // the tail of `full` after a seek (owned here)
    };
    Channel* At(Voice v);
    void Release(Channel& c);
    int frameBytes_ = 4;
    int frequency_ = 44100;
    std::vector<Channel> channels_;
};

}  // namespace engine
