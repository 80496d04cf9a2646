/*
 * Runs each source on its own clock and lets a back-end voice follow it. While playing, the
 * position is the present time minus start_; while paused it is frozen in pausedAt_, and while
 * stopped pendingTime_ holds the place for the next Play. Play registers the source with Audio and
 * Stop unregisters it; Settle ends a clip whose time has run out. The voice may be -1 throughout,
 * without any effect on the timing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
double Now() { return Time::unscaledTime(); }
}  // namespace

AudioSource::~AudioSource() {
    if (voice_ >= 0) Audio::backend().Stop(voice_);
    if (registered_) Audio::Unregister(this);
}

void AudioSource::SetClip(AudioClipPtr c) {
    if (c == clip_) return;
    Stop();
    clip_ = std::move(c);
}

double AudioSource::Raw() const { return paused_ ? pausedAt_ : Now() - start_; }

// A stopped source counts as ended. A looping one never ends by itself.
bool AudioSource::Ended() const {
    if (!playing_ || !clip_) return !playing_;
    return !loop_ && Raw() >= clip_->lengthExact();
}

bool AudioSource::isPlaying() const { return playing_ && !paused_ && !Ended(); }
bool AudioSource::isPaused() const { return playing_ && paused_; }

// A loop wraps the running time: 7.5 s into a 3 s clip reads 1.5. An ended clip reads 0 even
// before Settle has stopped it.
float AudioSource::time() const {
    if (!playing_ || !clip_) return float(pendingTime_);
    double len = clip_->lengthExact();
    double r = Raw();
    if (len <= 0) return 0.f;
    if (loop_) return float(std::fmod(r, len));
    return r >= len ? 0.f : float(r);
}

float AudioSource::effectiveVolume() const { return mute_ ? 0.f : volume_ * Audio::volume(); }

void AudioSource::Play() {
    Audio::Install();
    if (gameObject() && !isActiveAndEnabled()) {
        std::fprintf(stderr, "engine: audio source on \"%s\" is disabled and cannot play\n", gameObject()->name().c_str());
        return;
    }
    if (voice_ >= 0) {
        Audio::backend().Stop(voice_);
        voice_ = -1;
    }
    if (!clip_ || clip_->lengthExact() <= 0) {
        Stop();
        return;
    }
    double offset = std::clamp(pendingTime_, 0.0, clip_->lengthExact());
    pendingTime_ = 0.0;
    playing_ = true;
    paused_ = false;
    // Backdates the start so that Raw() begins at the offset: Play at time 10 with offset 2 sets
    // 8, and at time 13 the position is 5.
    start_ = Now() - offset;
    auto& be = Audio::backend();
    // When the samples cannot be prepared the voice stays -1, yet the source still plays silently
    // for the clip's length.
    if (clip_->loaded() || be.Prepare(*clip_)) voice_ = be.Start(*clip_, offset, loop_, effectiveVolume());
    if (!registered_) {
        Audio::Register(this);
        registered_ = true;
    }
}

// Can be called repeatedly and in any state; it also drops a time set for the next Play.
void AudioSource::Stop() {
    if (voice_ >= 0) Audio::backend().Stop(voice_);
    voice_ = -1;
    playing_ = paused_ = false;
    pendingTime_ = 0.0;
    if (registered_) {
        Audio::Unregister(this);
        registered_ = false;
    }
}

void AudioSource::Finish() {
    Stop();
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    // A clip that ran out since the last Settle is finished here, or it would be kept as paused at
    // its end.
    if (Ended()) { Finish(); return; }
    pausedAt_ = Now() - start_;
    paused_ = true;
    if (voice_ >= 0) Audio::backend().Pause(voice_);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    // Shifts the start by the length of the pause: paused at 4 and resumed at time 20 gives 16.
    start_ = Now() - pausedAt_;
    paused_ = false;
    if (voice_ >= 0) Audio::backend().Resume(voice_);
}

void AudioSource::SetLoop(bool l) {
    if (l == loop_) return;
    // Must come before loop_ changes, since switching looping on would bring an ended clip back to
    // life.
    if (playing_ && Ended()) Finish();
    if (playing_ && loop_ && clip_) {
        // Keep the place within the current pass; the clip now ends at its end.
        double pos = std::fmod(Raw(), clip_->lengthExact());
        if (paused_) pausedAt_ = pos; else start_ = Now() - pos;
    }
    loop_ = l;
    if (voice_ >= 0) Audio::backend().SetLoop(voice_, l);
}

void AudioSource::SetVolume(float v) {
    volume_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
    ApplyVolume();
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    if (voice_ >= 0) Audio::backend().SetVolume(voice_, effectiveVolume());
}

void AudioSource::SetTime(float seconds) {
    double t = std::isfinite(seconds) ? std::max(0.0, double(seconds)) : 0.0;
    if (!playing_ || Ended() || !clip_) {
        // Finish clears pendingTime_, so it has to run before the new time is stored.
        if (playing_) Finish();
        pendingTime_ = clip_ ? std::min(t, clip_->lengthExact()) : t;
        return;
    }
    double len = clip_->lengthExact();
    t = loop_ ? std::fmod(t, len) : std::min(t, len);
    bool wasPaused = paused_;
    if (wasPaused) pausedAt_ = t; else start_ = Now() - t;
    auto& be = Audio::backend();
    // The back-end has no seek, so the voice is replaced by one started at the new place.
    if (voice_ >= 0) be.Stop(voice_);
    voice_ = be.Start(*clip_, t, loop_, effectiveVolume());
    if (wasPaused && voice_ >= 0) be.Pause(voice_);
}

// May unregister the source during the call.
void AudioSource::Settle() {
    if (playing_ && Ended()) Finish();
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
