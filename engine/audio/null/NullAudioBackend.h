#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// No device: keeps each voice's state so that tests (and headless runs) can look at it.
class NullAudioBackend : public AudioBackend {
public:
    struct VoiceState {
        const AudioClip* clip = nullptr;
        bool active = false, paused = false, loop = false;
        float volume = 0.f;
        double offset = 0.0;
    };

    // Room for more voices than the sound pools ever play at once.
    NullAudioBackend() { voices_.reserve(64); }

    bool HasDevice() const override { return false; }
    bool Prepare(AudioClip& clip) override { return true; }
    Voice Start(AudioClip& clip, double offset, bool loop, float volume) override;
    void Stop(Voice v) override;
    void Pause(Voice v) override;
    void Resume(Voice v) override;
    void SetVolume(Voice v, float volume) override;
    void SetLoop(Voice v, bool loop) override;

    const VoiceState* voice(Voice v) const;
    int activeVoices() const;

private:
    VoiceState* At(Voice v);
    std::vector<VoiceState> voices_;
};

}  // namespace engine
