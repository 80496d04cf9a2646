/*
 * Tells the registry about the background and camera components, pairing the text name of each
 * listed field with the member it stands for. The names are plain strings, so the compiler does
 * not notice when one differs from its member.
 */
#include "game/background/BackgroundRegistration.h"

#include "engine/assets/Registry.h"
#include "game/background/BgAction.h"
#include "game/background/BgScroller.h"
#include "game/background/BgSetter.h"
#include "game/background/CameraShake.h"
#include "game/background/CameraZoom.h"

namespace App {

void RegisterBackgroundComponents() {
    using engine::Registry;
    Registry::Register<BgScroller>("BgScroller")
        .Field("_Speed", &BgScroller::_Speed)
        .Field("_Scroll", &BgScroller::_Scroll)
        .Field("_ScrollSlow", &BgScroller::_ScrollSlow)
        .Field("_Alpha", &BgScroller::_Alpha);
    // A plain struct, not a component, hence Record; BgSetter holds a list of these in
    // _StageSettings.
    Registry::Record<StageSetting>("StageSetting")
        .Field("BgLower", &StageSetting::BgLower)
        .Field("BgUpper", &StageSetting::BgUpper)
        .Field("BgUpperAlpha", &StageSetting::BgUpperAlpha)
        .Field("BgCenterOffset", &StageSetting::BgCenterOffset)
        .Field("BgCenterScale", &StageSetting::BgCenterScale)
        .Field("IsBgCenterOnly", &StageSetting::IsBgCenterOnly)
        .Field("ParticleRatio", &StageSetting::ParticleRatio);
    Registry::Register<BgSetter>("BgSetter")
        .Field("_StageSettings", &BgSetter::_StageSettings)
        .Field("_SpriteBgLower", &BgSetter::_SpriteBgLower)
        .Field("_SpriteBgUpper", &BgSetter::_SpriteBgUpper)
        .Field("_Particle", &BgSetter::_Particle);
    Registry::Register<BgAction>("BgAction").Field("_RotZ", &BgAction::_RotZ).Field("_ChangeSce", &BgAction::_ChangeSce);
    // No fields: amplitude and duration come with each Shake call.
    Registry::Register<CameraShake>("CameraShake");
    // _OrthographicSize and _TweenId are left out, since Awake, Start and ZoomTo set them at run
    // time.
    Registry::Register<CameraZoom>("CameraZoom")
        .Field("_ZoomOutSize", &CameraZoom::_ZoomOutSize)
        .Field("_ChangeSec", &CameraZoom::_ChangeSec);
}

}  // namespace App
