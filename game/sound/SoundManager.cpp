/*
 * Puts named effects, start limits and the saved sound switch on top of the shared player pools.
 * PlaySe checks the time gap, then the enemy-death flag, and only then asks the base class for a
 * free player. The pools and the volume curve come from templates, through the fields registered
 * at the end.
 */
#include "game/sound/SoundManager.h"

#include "engine/assets/Registry.h"
#include "engine/core/Time.h"
#include "engine/task/Routine.h"
#include "game/save/SaveManager.h"

namespace App {

namespace {
engine::Routine ClearEnemyDieAfterThreeFrameEnds(bool* flag) {
    for (int i = 0; i < 3; ++i) co_await engine::WaitForEndOfFrame();
    *flag = false;
}
}  // namespace

// Null when there is no live sound system, or when the live one is not a SoundManager.
SoundManager* SoundManager::Instance() { return dynamic_cast<SoundManager*>(Core::SoundSystem::Instance()); }

void SoundManager::Start() {
    if (!_IsPrimary) return;
    // The save stores "sound on" while the setting takes "disabled", hence the negation.
    if (auto* save = SaveManager::Instance()) SetSoundSetting(!save->Config().IsSound);
}

double SoundManager::MinInterval(Se id) {
    switch (id) {
    case Se::Shot:
    case Se::Shot2:
    case Se::Shot3: return 0.15;
    case Se::Laser: return 0.3;
    case Se::Hit: return 0.125;
    case Se::Coin: return 0.1;
    case Se::Damage: return 0.3;
    case Se::Tick: return 0.5;
    case Se::BossAppear:
    case Se::BossDie:
    case Se::Special1:
    case Se::Special2:
    case Se::Special3:
    case Se::LevelUp:
    case Se::RevealR:
    case Se::RevealSR:
    case Se::RevealSSR:
    case Se::StageClear:
    case Se::TimeUp: return 0.2;
    default: return 0.0;  // the menu effects and the enemy death keep their own rules
    }
}

SoundManager::Se SoundManager::ShotVoice(int slot) {
    static constexpr Se voices[] = {Se::Shot, Se::Shot2, Se::Shot3};
    // In C++ a negative slot keeps its sign under %, so 3 is added and the remainder taken again:
    // -1 gives -1, then 2, the third voice.
    return voices[((slot % 3) + 3) % 3];
}

int SoundManager::PlaySe(Se id) {
    const int index = int(id);
    const double gap = MinInterval(id);
    const double now = engine::Time::unscaledTime();
    // The small tolerance absorbs rounding: a shot 0.1499999 s after the last one still counts as
    // 0.15. An index past the end of lastStart_ has never started, so it passes.
    if (gap > 0.0 && index >= 0 && std::size_t(index) < lastStart_.size() && now - lastStart_[std::size_t(index)] < gap - 1e-6)
        return -1;
    if (id == Se::EnemyDie) {
        if (_IsPlayEnemyDie) return -1;
        _IsPlayEnemyDie = true;
        // If the routine could not start, nothing would clear the flag and the enemy-death sound
        // would stay blocked.
        if (!StartRoutine(ClearEnemyDieAfterThreeFrameEnds(&_IsPlayEnemyDie)).IsRunning()) _IsPlayEnemyDie = false;
    }
    const int played = Core::SoundSystem::PlaySe(index);
    // A start the base refused leaves the old time in place, so the next call may try again at
    // once.
    if (played >= 0 && gap > 0.0) {
        // The filler lies far in the past, so an effect that has not started yet passes its gap
        // test.
        if (lastStart_.size() <= std::size_t(index)) lastStart_.resize(std::size_t(index) + 1, -1e9);
        lastStart_[std::size_t(index)] = now;
    }
    return played;
}

void RegisterSoundComponents() {
    using engine::Registry;
    Registry::Record<Core::SoundSystem::SoundPool>("SoundPool")
        .Field("Clip", &Core::SoundSystem::SoundPool::Clip)
        .Field("Num", &Core::SoundSystem::SoundPool::Num);
    Registry::Record<engine::AnimationCurve::Key>("CurveKey")
        .Field("time", &engine::AnimationCurve::Key::time)
        .Field("value", &engine::AnimationCurve::Key::value);
    Registry::Register<SoundManager>("SoundManager")
        .Custom("_BgmCurve", [](SoundManager& s, const engine::Json& j, engine::ReadContext& ctx) {
            std::vector<engine::AnimationCurve::Key> keys;
            if (!Registry::Read(keys, j, ctx)) return false;
            s._BgmCurve.keys = keys;
            s._BgmCurve.Sort();
            return true;
        })
        .Field("_PoolBgm", &SoundManager::_PoolBgm)
        .Field("_PoolSe", &SoundManager::_PoolSe)
        .Field("_DefaultBgmVolume", &SoundManager::_DefaultBgmVolume);
}

}  // namespace App
