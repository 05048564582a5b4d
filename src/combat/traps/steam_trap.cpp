/*
 * Drives a vent through one looping routine started in Awake: rest, warning flash, steam, and
 * damage shortly after the steam appears. The stop condition is checked only between rounds, so a
 * round that has begun runs to its end and leaves steam and damage off.
 */
#include "combat/traps/steam_trap.hpp"

#include "combat/traps/trap_effects.hpp"
#include "combat/traps/trap_rules.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

void SteamTrap::Describe(Fields<SteamTrap>& fields) {
    fields.Required("steamFx", &SteamTrap::_steamFx);
    fields.Required("scaleTransform", &SteamTrap::_scaleTransform);
    fields.Required("damageTrigger", &SteamTrap::_damageTrigger);
    fields.Required("flickeringRenderers", &SteamTrap::_flickeringRenderers);
    fields.Add("range", &SteamTrap::_range);
    fields.Add("inactiveTime", &SteamTrap::_inactiveTime);
    fields.Add("activeTime", &SteamTrap::_activeTime);
    fields.Add("flickerTime", &SteamTrap::_flickerTime);
    fields.Add("startupDelay", &SteamTrap::_startupDelay);
    fields.Add("damageActivationDelay", &SteamTrap::_damageActivationDelay);
    fields.Add("stopOnRoomClear", &SteamTrap::_stopOnRoomClear);
    fields.Add("warningFx", &SteamTrap::_warningFx);
}

void SteamTrap::Awake() {
    // Off before the routine starts, so nothing is hurt during the startup delay and the first
    // warning.
    _damageTrigger->SetActive(false);
    _scaleTransform->GetTransform().SetLocalScale(_range);
    StartRoutine(Cycle());
}

Routine SteamTrap::Cycle() {
    co_yield Seconds{_startupDelay};

    while (!trap_rules::ShouldStop(_stopOnRoomClear)) {
        // The flash is part of the inactive time: with the defaults, 0.5 seconds of rest and 1.5
        // of warning make up the 2.
        co_yield Seconds{_inactiveTime - _flickerTime};
        if (_warningFx) {
            _warningFx->Play();
        }
        co_yield _flickeringRenderers->Flash(_flickerTime);

        _steamFx->Play();
        co_yield Seconds{_damageActivationDelay};
        _damageTrigger->SetActive(true);
        // The delay already spent is subtracted, so the steam lasts the whole active time: 0.15 +
        // 2.85 = 3 seconds by default.
        co_yield Seconds{_activeTime - _damageActivationDelay};

        _steamFx->Stop();
        _damageTrigger->SetActive(false);
    }
}

}  // namespace rotfang
