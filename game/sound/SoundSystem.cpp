/*
 * Plays music on two channels that take turns, and effects from fixed groups of players. Awake has
 * to run first: it settles which instance is primary and builds the players from the pools.
 * PlayBgm and StopBgm mostly just set up a fade; Update advances it every frame and writes the
 * volume, so music volume depends on Update running. Muting refuses new effects but lets music run
 * on at zero volume.
 */
#include "game/sound/SoundSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Core {

namespace {
SoundSystem* g_instance = nullptr;
}

SoundSystem* SoundSystem::Instance() {
    // The pointer can still name a component already marked destroyed, so that case leads to a new
    // search.
    if (g_instance && !g_instance->IsDestroyed()) return g_instance;
    g_instance = engine::FindObjectOfType<SoundSystem>();
    return g_instance;
}

void SoundSystem::Awake() {
    SoundSystem* existing = Instance();
    // The search inside Instance may return this very component, which is then not a duplicate.
    if (existing && existing != this) {
        engine::Destroy(gameObject());  // a second copy brought by a scene
        return;
    }
    g_instance = this;
    _IsPrimary = true;
    AddDestroyCallback([this] {
        // The check keeps a late callback from clearing a pointer that already names another
        // instance.
        if (g_instance == this) g_instance = nullptr;
    });
    engine::DontDestroyOnLoad(gameObject());
    _BgmData = {};

    // The clips are read when a pool first plays (most never do in a short run).
    auto makePlayers = [this](const char* name, const std::vector<SoundPool>& pools, bool loop,
                              std::vector<std::vector<engine::Ref<engine::AudioSource>>>& out,
                              std::vector<bool>& clipSet) {
        auto* holder = engine::GameObject::Create(name, transform());
        out.clear();
        for (const auto& pool : pools) {
            std::vector<engine::Ref<engine::AudioSource>> players;
            // A negative Num counts as 0. The empty group is still stored, so a sound's id stays
            // equal to its position in the pool list.
            for (int i = 0; i < std::max(0, pool.Num); ++i) {
                auto* src = holder->AddComponent<engine::AudioSource>();
                src->SetPlayOnAwake(false);
                src->SetLoop(loop);
                players.emplace_back(src);
            }
            out.push_back(std::move(players));
        }
        clipSet.assign(pools.size(), false);
    };
    makePlayers("Bgm", _PoolBgm, true, _Bgm, _BgmClipSet);
    makePlayers("Se", _PoolSe, false, _Se, _SeClipSet);
    _IsDisable = false;
    _BgmConfigVolume = 1.f;
}

std::vector<engine::Ref<engine::AudioSource>>& SoundSystem::Players(
    const std::vector<SoundPool>& pools, std::vector<std::vector<engine::Ref<engine::AudioSource>>>& players,
    std::vector<bool>& clipSet, std::size_t index) {
    // The flag is set before the lookup, so a pool with an empty clip path is not tried again on
    // each play.
    if (index < clipSet.size() && !clipSet[index]) {
        clipSet[index] = true;
        const auto& pool = pools[index];
        auto clip = pool.Clip.empty() ? nullptr : engine::AudioLibrary::Get(pool.Clip.path());
        for (auto& p : players[index])
            if (auto* src = p.get()) src->SetClip(clip);
    }
    return players[index];
}

void SoundSystem::StopChannelNow(BgmData& d) {
    if (auto* s = d.Source.get()) s->Stop();
    // A channel stopped at once forgets any fade in progress.
    d.VolFade = VolumeFade::None;
}

void SoundSystem::PlayBgm(int bgm, float time) {
    // Asking for the track already playing changes nothing, so a fade under way goes on
    // undisturbed.
    if (bgm == InvalidId || bgm == _PlayingBgmId) return;
    if (bgm < 0 || bgm >= int(_Bgm.size()) || _Bgm[std::size_t(bgm)].empty()) return;
    BgmData& cur = _BgmData[std::size_t(_CurrentBgmIndex)];
    // Naming the channel makes StopBgm leave _PlayingBgmId alone; the new id is set further down.
    if (cur.Source && cur.Source->isPlaying()) StopBgm(_CurrentBgmIndex, time);
    _CurrentBgmIndex = (_CurrentBgmIndex + 1) % 2;
    BgmData& next = _BgmData[std::size_t(_CurrentBgmIndex)];
    // With quick changes the channel about to be reused may still be fading out. Track A on
    // channel 0 fades while B starts on 1; if C follows at once, it needs channel 0, so A is cut
    // off. Without this, A would lose its channel and no fade would ever silence it.
    if (next.Source && next.Source->isPlaying()) StopChannelNow(next);
    _PlayingBgmId = bgm;
    next.Source = Players(_PoolBgm, _Bgm, _BgmClipSet, std::size_t(bgm)).front();
    auto* src = next.Source.get();
    if (!src) return;
    // The same player may still be fading out on the other channel: it now belongs here.
    BgmData& other = _BgmData[std::size_t((_CurrentBgmIndex + 1) % 2)];
    // This happens when StopBgm() is followed by PlayBgm for the same track before the fade ends.
    // Left in place, the old channel would write a second volume to the same player and stop it
    // when its fade ran out.
    if (other.Source.get() == src) {
        other.Source.Reset();
        other.VolFade = VolumeFade::None;
    }
    // A player caught during its fade-out is still running, so it carries on from its position
    // instead of starting over.
    if (!src->isPlaying()) src->Play();
    if (time > 0.f) {
        src->SetVolume(0.f);
        next.FadeTimer = 0.f;
        next.VolFade = VolumeFade::In;
        next.FadeTimerMax = time;
    } else {
        next.VolFade = VolumeFade::None;
        src->SetVolume(_BgmConfigVolume * _DefaultBgmVolume);
    }
}

void SoundSystem::StopBgm(int index, float time) {
    // Only a call without a channel forgets the playing id, which lets the same track be started
    // again afterwards.
    if (index < 0) {
        index = _CurrentBgmIndex;
        _PlayingBgmId = InvalidId;
    }
    BgmData& d = _BgmData[std::size_t(index & 1)];
    if (time <= 0.f) {
        StopChannelNow(d);
        return;
    }
    d.FadeTimer = 0.f;
    d.VolFade = VolumeFade::Out;
    d.CurveTimer = 0.f;
    d.FadeTimerMax = time;
}

void SoundSystem::PauseBgm() {
    // After StopBgm() the id is invalid, so a track that is only fading out is not paused.
    if (_PlayingBgmId == InvalidId) return;
    if (auto* s = _BgmData[std::size_t(_CurrentBgmIndex)].Source.get()) s->Pause();
}

void SoundSystem::ResumeBgm() {
    if (_PlayingBgmId == InvalidId) return;
    if (auto* s = _BgmData[std::size_t(_CurrentBgmIndex)].Source.get()) s->UnPause();
}

void SoundSystem::Update() {
    if (!_IsPrimary) return;
    float dt = engine::Time::deltaTime();
    for (auto& d : _BgmData) {
        auto* src = d.Source.get();
        if (!src) continue;
        float volume = 0.f;
        switch (d.VolFade) {
            case VolumeFade::Out:
                d.FadeTimer += dt;
                if (d.FadeTimer >= d.FadeTimerMax) {
                    d.FadeTimer = d.FadeTimerMax;
                    d.VolFade = VolumeFade::None;
                    src->Stop();
                }
                // The curve gets the share of the fade still left: 0.5 s into a 2 s fade it is
                // read at 0.75. The timer was capped above, so the last step reads it at exactly
                // 0.
                volume = _BgmCurve.Evaluate(d.FadeTimerMax > 0 ? 1.f - d.FadeTimer / d.FadeTimerMax : 0.f) * _DefaultBgmVolume;
                break;
            case VolumeFade::In:
                d.FadeTimer += dt;
                if (d.FadeTimer >= d.FadeTimerMax) {
                    d.FadeTimer = d.FadeTimerMax;
                    d.VolFade = VolumeFade::None;
                }
                // Here the share already done is used: 0.5 s into a 2 s fade reads the curve at
                // 0.25.
                volume = _BgmCurve.Evaluate(d.FadeTimerMax > 0 ? d.FadeTimer / d.FadeTimerMax : 1.f) * _DefaultBgmVolume;
                break;
            case VolumeFade::None:
                // Writing the volume even without a fade is what brings a change of
                // _BgmConfigVolume to music already playing.
                volume = src->isPlaying() ? _DefaultBgmVolume : 0.f;
                break;
        }
        src->SetVolume(volume * _BgmConfigVolume);
    }
}

int SoundSystem::PlaySe(int type) {
    if (type == InvalidId || _IsDisable) return -1;
    if (type < 0 || type >= int(_Se.size())) return -1;
    auto& players = Players(_PoolSe, _Se, _SeClipSet, std::size_t(type));
    for (std::size_t i = 0; i < players.size(); ++i) {
        auto* p = players[i].get();
        // The first idle player is taken. When all are busy the new sound is dropped rather than
        // cutting one off, so Num is the number of copies that can overlap.
        if (p && !p->isPlaying()) {
            p->Play();
            return int(i);
        }
    }
    return -1;
}

void SoundSystem::StopSe(int type, int index) {
    if (index < 0 || type == InvalidId || _IsDisable) return;
    if (type < 0 || type >= int(_Se.size()) || index >= int(_Se[std::size_t(type)].size())) return;
    if (auto* p = _Se[std::size_t(type)][std::size_t(index)].get()) p->Stop();
}

bool SoundSystem::IsPlayingSe(int type, int index) const {
    if (index < 0 || type < 0 || type >= int(_Se.size()) || index >= int(_Se[std::size_t(type)].size())) return false;
    // Reads _Se directly instead of through Players, so a mere question does not load a clip.
    auto* p = _Se[std::size_t(type)][std::size_t(index)].get();
    return p && p->isPlaying();
}

void SoundSystem::SetSoundSetting(bool disable) {
    _IsDisable = disable;
    // Music is not stopped, so switching sound back on picks the track up where it has got to by
    // then.
    _BgmConfigVolume = disable ? 0.f : 1.f;
}

}  // namespace Core
