#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/assets/Refs.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/AnimationCurve.h"

namespace Core {

// Owns every audio player: two cross-fading music channels and pools of effect players.
// Persistent: the first instance survives scene loads, later copies destroy themselves.
class SoundSystem : public engine::Component {
public:
    static constexpr int InvalidId = -1;

    struct SoundPool {
        engine::AssetRef<engine::AudioClip> Clip;
        int Num = 1;
    };
    enum class VolumeFade { None = 0, In = 1, Out = 2 };
    struct BgmData {
        float FadeTimer = 0.f;
        float FadeTimerMax = 0.f;
        VolumeFade VolFade = VolumeFade::None;
        float CurveTimer = 0.f;
        engine::Ref<engine::AudioSource> Source;
    };

    engine::AnimationCurve _BgmCurve = engine::AnimationCurve::Linear01();
    std::vector<SoundPool> _PoolBgm;
    std::vector<SoundPool> _PoolSe;
    float _DefaultBgmVolume = 1.f;

    // The live instance (the persistent one), or null.
    static SoundSystem* Instance();

    void Awake() override;
    void Update() override;

    void PlayBgm(int bgm, float time = 1.f);
    void StopBgm(int index = -1, float time = 1.f);
    void PauseBgm();
    void ResumeBgm();
    int PlayingBgm() const { return _PlayingBgmId; }

    int PlaySe(int type);
    void StopSe(int type, int index);
    bool IsPlayingSe(int type, int index) const;

    void SetSoundSetting(bool disable);
    bool IsDisable() const { return _IsDisable; }
    float BgmConfigVolume() const { return _BgmConfigVolume; }
    int CurrentBgmIndex() const { return _CurrentBgmIndex; }
    const BgmData& Channel(int i) const { return _BgmData[std::size_t(i & 1)]; }

protected:
    std::vector<std::vector<engine::Ref<engine::AudioSource>>> _Bgm;
    std::vector<std::vector<engine::Ref<engine::AudioSource>>> _Se;
    std::array<BgmData, 2> _BgmData{};
    int _PlayingBgmId = InvalidId;
    int _CurrentBgmIndex = 0;
    bool _IsDisable = false;
    float _BgmConfigVolume = 1.f;
    bool _IsPrimary = false;

private:
    void StopChannelNow(BgmData& d);
    // The players of pool `index`, given their clip the first time they are asked for.
    std::vector<engine::Ref<engine::AudioSource>>& Players(
        const std::vector<SoundPool>& pools, std::vector<std::vector<engine::Ref<engine::AudioSource>>>& players,
        std::vector<bool>& clipSet, std::size_t index);

    std::vector<bool> _BgmClipSet, _SeClipSet;
};

}  // namespace Core
