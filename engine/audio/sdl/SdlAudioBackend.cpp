/*
 * Plays voices on SDL_mixer channels, with the voice number, the index in channels_ and the mixer
 * channel number being the same. Open brings up the device; Start picks an unused channel and
 * plays the clip's whole chunk or, after a seek, a view of its tail. A channel stays in use after
 * its sound has ended, until Stop releases it, and Update restarts the looping ones.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// Rounds to the nearest mixer step: 0.3 * 128 + 0.5 = 38.9 gives 38.
int MixVolume(float v) { return std::clamp(int(v * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME); }
void FreeChunk(void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); }
}  // namespace

std::shared_ptr<SdlAudioBackend> SdlAudioBackend::Open(int frequency, int chunkSize) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "engine: no audio: %s\n", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, chunkSize) != 0) {
        std::fprintf(stderr, "engine: no audio device: %s\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::shared_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    int freq = 0, chans = 0;
    Uint16 format = 0;
    // The device may have been opened with another rate or format than requested, and Start needs
    // the real ones to turn seconds into bytes. 16-bit stereo gives 4 bytes per frame.
    if (Mix_QuerySpec(&freq, &format, &chans)) {
        b->frequency_ = freq;
        b->frameBytes_ = std::max(1, int(SDL_AUDIO_BITSIZE(format) / 8) * chans);
    }
    b->channels_.resize(16);
    Mix_AllocateChannels(int(b->channels_.size()));
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    // The order matters: silence the channels first, then free the views, then the clips' samples
    // the views point into, and close the mixer last.
    Mix_HaltChannel(-1);
    for (auto& c : channels_) Release(c);
    AudioLibrary::ReleaseNativeData();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Prepare(AudioClip& clip) {
    if (clip.native) return true;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str());
    if (!chunk) {
        std::fprintf(stderr, "engine: audio clip \"%s\" cannot be decoded: %s\n", clip.path().c_str(), Mix_GetError());
        return false;
    }
    clip.native = chunk;
    clip.destroyNative = FreeChunk;
    return true;
}

SdlAudioBackend::Channel* SdlAudioBackend::At(Voice v) {
    if (v < 0 || std::size_t(v) >= channels_.size() || !channels_[std::size_t(v)].used) return nullptr;
    return &channels_[std::size_t(v)];
}

void SdlAudioBackend::Release(Channel& c) {
    if (c.view) {
        Mix_FreeChunk(c.view);  // frees the header only: the samples belong to `full`
        c.view = nullptr;
    }
    c = {};
}

AudioBackend::Voice SdlAudioBackend::Start(AudioClip& clip, double offset, bool loop, float volume) {
    if (!clip.native && !Prepare(clip)) return -1;
    auto* full = static_cast<Mix_Chunk*>(clip.native);
    std::size_t ch = 0;
    while (ch < channels_.size() && channels_[ch].used) ++ch;
    if (ch == channels_.size()) {
        // Both sides must grow together to keep the numbers equal. The resize moves the records,
        // so the reference `c` is taken only afterwards.
        channels_.resize(channels_.size() * 2);
        Mix_AllocateChannels(int(channels_.size()));
    }
    Channel& c = channels_[ch];
    c.used = true;
    c.loop = loop;
    c.full = full;
    Mix_Chunk* play = full;
    // Cut to whole frames before multiplying, or the channels would be swapped or samples split:
    // 1.5 s at 44100 Hz is 66150 frames, or 264600 bytes.
    Uint32 skip = Uint32(std::max(0.0, offset) * frequency_) * Uint32(frameBytes_);
    if (skip > 0 && skip < full->alen) {
        c.view = Mix_QuickLoad_RAW(full->abuf + skip, full->alen - skip);
        if (c.view) play = c.view;
    }
    Mix_Volume(int(ch), MixVolume(volume));
    // After a seek the tail plays once; Update then loops the whole clip.
    if (Mix_PlayChannel(int(ch), play, loop && play == full ? -1 : 0) < 0) {
        std::fprintf(stderr, "engine: audio clip \"%s\" cannot be played: %s\n", clip.path().c_str(), Mix_GetError());
        Release(c);
        return -1;
    }
    return Voice(ch);
}

void SdlAudioBackend::Stop(Voice v) {
    if (auto* c = At(v)) {
        // Halted first, because the mixer may still be reading from the view that Release frees.
        Mix_HaltChannel(v);
        Release(*c);
    }
}

void SdlAudioBackend::Pause(Voice v) {
    if (auto* c = At(v)) {
        c->paused = true;
        Mix_Pause(v);
    }
}

void SdlAudioBackend::Resume(Voice v) {
    if (auto* c = At(v)) {
        c->paused = false;
        Mix_Resume(v);
    }
}

void SdlAudioBackend::SetVolume(Voice v, float volume) {
    if (At(v)) Mix_Volume(v, MixVolume(volume));
}

// Only notes the wish. Switched on, it takes effect in Update when the current pass ends; switched
// off, a chunk already repeating goes on until Stop, which the source calls when its clock passes
// the clip's end.
void SdlAudioBackend::SetLoop(Voice v, bool loop) {
    if (auto* c = At(v)) c->loop = loop;
}

void SdlAudioBackend::Update() {
    // A looping voice whose pass ended (after a seek, or looping switched on late) starts over.
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        if (!c.used || c.paused || !c.loop || Mix_Playing(int(i))) continue;
        // The tail has been played, so its view can go; from here on the full chunk repeats
        // without further help.
        if (c.view) {
            Mix_FreeChunk(c.view);
            c.view = nullptr;
        }
        Mix_PlayChannel(int(i), c.full, -1);
    }
}

}  // namespace engine
