#pragma once
#include "game/sound/SoundSystem.h"

namespace App {

// The game's music and effect names. Throttles the enemy-death sound to one start per three frames,
// and every in-play effect to a minimum time between two of its starts (MinInterval), so a burst
// of shells or kills never machine-guns one sound.
class SoundManager : public Core::SoundSystem {
public:
    enum class Bgm { None = -1, Menu = 0, FirstHalf = 1, Boss1 = 2, LatterHalf = 3, Boss2 = 4, Op = 5, Ed = 6 };
    enum class Se { Decide = 0, Cancel = 1, EnemyDie = 2, GachaPush = 3, GachaResult = 4, BossAppear = 5, BossDie = 6,
                    Special1 = 7, Special2 = 8, Special3 = 9,
                    // one shot voice per equipment slot, and the beam weapons' zap
                    Shot = 10, Shot2 = 11, Shot3 = 12, Laser = 13,
                    Hit = 14, Damage = 15, Coin = 16, Tick = 17, LevelUp = 18,
                    RevealR = 19, RevealSR = 20, RevealSSR = 21, StageClear = 22, TimeUp = 23 };
    static constexpr int SeCount = 24;

    // Unscaled seconds that must pass between two starts of `id` (0: no limit of its own).
    static double MinInterval(Se id);
    // The shot voice of an equipment slot (0, 1, 2; others wrap).
    static Se ShotVoice(int slot);

    static SoundManager* Instance();

    using Core::SoundSystem::PlayBgm;
    using Core::SoundSystem::PlaySe;
    using Core::SoundSystem::StopBgm;
    using Core::SoundSystem::StopSe;
    using Core::SoundSystem::IsPlayingSe;
    void PlayBgm(Bgm id, float time = 1.f) { Core::SoundSystem::PlayBgm(int(id), time); }
    void StopBgm(Bgm id, float time = 1.f) { Core::SoundSystem::StopBgm(int(id), time); }
    int PlaySe(Se id);
    void StopSe(Se id, int index) { Core::SoundSystem::StopSe(int(id), index); }
    bool IsPlayingSe(Se id, int index) const { return Core::SoundSystem::IsPlayingSe(int(id), index); }

    bool IsPlayEnemyDie() const { return _IsPlayEnemyDie; }

    // Applies the saved sound switch once the save is loaded.
    void Start() override;

private:
    bool _IsPlayEnemyDie = false;
    std::vector<double> lastStart_;  // unscaled time of each effect's last start
};

// Template names of the sound components.
void RegisterSoundComponents();

}  // namespace App
