#pragma once

namespace engine {

class AudioClip;

// Plays voices for audio sources. Timing and state belong to the sources (the same with any
// back-end); a back-end only mirrors them on a device, or keeps them (null).
class AudioBackend {
public:
    using Voice = int;  // -1: none
    virtual ~AudioBackend() = default;

    virtual bool HasDevice() const = 0;
    // Attaches decoded samples to the clip; false if it cannot be played (the source stays silent).
    virtual bool Prepare(AudioClip& clip) = 0;
    // Starts `clip` at `offset` seconds; returns the voice, or -1 when nothing could be started.
    virtual Voice Start(AudioClip& clip, double offset, bool loop, float volume) = 0;
    virtual void Stop(Voice v) = 0;
    virtual void Pause(Voice v) = 0;
    virtual void Resume(Voice v) = 0;
    virtual void SetVolume(Voice v, float volume) = 0;  // 0..1, the global volume included
    virtual void SetLoop(Voice v, bool loop) = 0;
    // Once per frame, after the sources settled their state.
    virtual void Update() {}
};

}  // namespace engine
