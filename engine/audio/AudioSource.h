#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip at a time. Its clock runs on unscaled time, whatever the back-end: a non-looping
// source stops once the clip's length has passed, a paused one keeps its place. Several sources may
// share one clip. Disabling the source stops it; enabling it plays it again when playOnAwake is set.
// A disabled source (or one on an inactive object) refuses to play.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr c);  // stops the current clip
    bool loop() const { return loop_; }
    void SetLoop(bool l);
    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1
    bool mute() const { return mute_; }
    void SetMute(bool m);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

    // Starts the clip from the beginning (or from the time set while stopped); restarts if playing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void Resume() { UnPause(); }

    // Playing and not paused (false once a non-looping clip has ended).
    bool isPlaying() const;
    bool isPaused() const;
    // Position in the clip, seconds. Setting it while playing seeks.
    float time() const;
    void SetTime(float seconds);

    AudioBackend::Voice voice() const { return voice_; }
    float effectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool IsBehaviour() const override { return true; }

    // Called by the audio module each frame: ends a finished clip and frees its voice.
    void Settle();
    void ApplyVolume();

private:
    double Raw() const;  // seconds since the clip started, without wrapping
    void Finish();
    bool Ended() const;

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.f;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool playing_ = false;  // started and not stopped (may be paused)
    bool paused_ = false;
    double start_ = 0.0;    // unscaled time at which position 0 played
    double pausedAt_ = 0.0;
    double pendingTime_ = 0.0;
    AudioBackend::Voice voice_ = -1;
    bool registered_ = false;
};

}  // namespace engine
