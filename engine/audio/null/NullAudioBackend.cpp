/*
 * Keeps voices as plain records in a vector and plays nothing. A voice number is an index into
 * that vector; Start fills the first inactive slot and Stop frees it for reuse. Calls with an
 * unknown or stopped voice do nothing.
 */
#include "engine/audio/null/NullAudioBackend.h"

namespace engine {

AudioBackend::Voice NullAudioBackend::Start(AudioClip& clip, double offset, bool loop, float volume) {
    std::size_t i = 0;
    while (i < voices_.size() && voices_[i].active) ++i;
    // Growing beyond the reserved room moves the records and invalidates pointers obtained from
    // voice().
    if (i == voices_.size()) voices_.emplace_back();
    voices_[i] = {&clip, true, false, loop, volume, offset};
    return Voice(i);
}

// Null for -1, for numbers out of range and for stopped voices.
NullAudioBackend::VoiceState* NullAudioBackend::At(Voice v) {
    if (v < 0 || std::size_t(v) >= voices_.size() || !voices_[std::size_t(v)].active) return nullptr;
    return &voices_[std::size_t(v)];
}

const NullAudioBackend::VoiceState* NullAudioBackend::voice(Voice v) const {
    return const_cast<NullAudioBackend*>(this)->At(v);
}

void NullAudioBackend::Stop(Voice v) {
    if (auto* s = At(v)) *s = {};
}
void NullAudioBackend::Pause(Voice v) {
    if (auto* s = At(v)) s->paused = true;
}
void NullAudioBackend::Resume(Voice v) {
    if (auto* s = At(v)) s->paused = false;
}
void NullAudioBackend::SetVolume(Voice v, float volume) {
    if (auto* s = At(v)) s->volume = volume;
}
void NullAudioBackend::SetLoop(Voice v, bool loop) {
    if (auto* s = At(v)) s->loop = loop;
}

int NullAudioBackend::activeVoices() const {
    int n = 0;
    for (auto& s : voices_) n += s.active ? 1 : 0;
    return n;
}

}  // namespace engine
