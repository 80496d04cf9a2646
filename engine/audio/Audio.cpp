/*
 * Keeps the process-wide audio state that the static calls share: back-end, global volume and a
 * list of raw source pointers. Register and Unregister maintain that list, and a frame-end hook
 * settles its sources before updating the back-end.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/FrameLoop.h"

namespace engine {

namespace {

struct AudioState {
    std::shared_ptr<AudioBackend> backend = std::make_shared<NullAudioBackend>();
    float volume = 1.f;
    std::vector<AudioSource*> sources;  // sources playing or paused
    bool installed = false;
};

AudioState& S() {
    static AudioState s;
    return s;
}

// If settling index 2 of three sources removes two, index 1 fails the size check and index 0 still
// runs.
void Settle() {
    auto& v = S().sources;
    // Finishing a source unregisters it; walk a copy of the count from the back.
    for (std::size_t i = v.size(); i-- > 0;)
        if (i < v.size()) v[i]->Settle();
    S().backend->Update();
}

}  // namespace

void Audio::SetBackend(std::shared_ptr<AudioBackend> backend) {
    auto& s = S();
    // Iterates a copy, since unregistering during Stop would invalidate iterators into the shared
    // list.
    auto sources = s.sources;
    for (auto* src : sources) src->Stop();
    s.backend = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
}

AudioBackend& Audio::backend() { return *S().backend; }

float Audio::volume() { return S().volume; }

void Audio::SetVolume(float v) {
    // 1.5 becomes 1, but NaN and either infinity become 0.
    S().volume = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
    for (auto* src : S().sources) src->ApplyVolume();
}

int Audio::playingSourceCount() { return int(S().sources.size()); }

void Audio::Install() {
    auto& s = S();
    if (s.installed) return;
    s.installed = true;
    FrameLoop::AddHook(FramePhase::FrameEnd, [] { Settle(); }, 0);
}

void Audio::Register(AudioSource* src) { S().sources.push_back(src); }

void Audio::Unregister(AudioSource* src) {
    auto& v = S().sources;
    // Removes duplicates too; an absent pointer changes nothing.
    v.erase(std::remove(v.begin(), v.end(), src), v.end());
}

}  // namespace engine
