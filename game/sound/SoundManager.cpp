#include "game/sound/SoundManager.h"

#include "engine/assets/Registry.h"
#include "engine/task/Routine.h"
#include "game/save/SaveManager.h"

namespace App {

namespace {
engine::Routine ClearEnemyDieAfterThreeFrameEnds(bool* flag) {
    for (int i = 0; i < 3; ++i) co_await engine::WaitForEndOfFrame();
    *flag = false;
}
}  // namespace

SoundManager* SoundManager::Instance() { return dynamic_cast<SoundManager*>(Core::SoundSystem::Instance()); }

void SoundManager::Start() {
    if (!_IsPrimary) return;
    if (auto* save = SaveManager::Instance()) SetSoundSetting(!save->Config().IsSound);
}

int SoundManager::PlaySe(Se id) {
    if (id == Se::EnemyDie) {
        if (_IsPlayEnemyDie) return -1;
        _IsPlayEnemyDie = true;
        if (!StartRoutine(ClearEnemyDieAfterThreeFrameEnds(&_IsPlayEnemyDie)).IsRunning()) _IsPlayEnemyDie = false;
    }
    return Core::SoundSystem::PlaySe(int(id));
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
