#pragma once

#include "data/sound/audio_clip_fx_pack.hpp"
#include "engine/physics/collision.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "toolkit/core/mono_singleton.hpp"
#include "toolkit/core/quill_behaviour.hpp"

namespace rotfang {

class BaseUnit;
class Damageable;
class Enemy;
class SimulatedPhysicsProjectile;

/// A unit's own sounds: a hurt sound at the unit while it lives through the hit, a death sound, and in a
/// mission of a world with footsteps of its own, a step at the unit for each foot its model puts down.
///
///     UnitSoundController: {hitFxPack: {clips: [Sounds/Zombies/Grunt]}, deathFxPack: {clips: [Sounds/Zombies/Die]}}
class UnitSoundController : public Component {
public:
    static void Describe(Fields<UnitSoundController>& fields);

    void Awake() override;

private:
    void OnMissionStarted();

    AudioClipFxPack _hitFxPack;
    AudioClipFxPack _deathFxPack;
    AudioClipFxPack _leftStepFxPack;
    AudioClipFxPack _rightStepFxPack;
};

/// A bullet's sounds: a ricochet where it meets a wall or obstacle, a sting when a critical shot lands.
class ProjectileSoundController : public Component {
public:
    static void Describe(Fields<ProjectileSoundController>& fields);

    void Awake() override;

private:
    void OnCollidedWith(const RaycastHit& hit);
    void OnHitUnit(BaseUnit* unit);

    AudioClipFxPack _hitWallFxPack;
    AudioClipFxPack _criticalHitFxPack;
    Ref<SimulatedPhysicsProjectile> _projectile;
};

/// The mission's confirmation of hits and kills, for every enemy the room registers. The packs' frame
/// throttle keeps a crowd of hits to one sound every few frames.
///
///     HitConfirmationSoundController: {hit: {clips: [Sounds/Ui/HitTick], minFramesBetweenPlaybacks: 5}, ...}
class HitConfirmationSoundController final : public MonoSingleton<HitConfirmationSoundController> {
public:
    static void Describe(Fields<HitConfirmationSoundController>& fields);

    void Start() override;

    void Watch(Damageable& enemy);

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    AudioClipFxPack _hit;
    AudioClipFxPack _killConfirm;
    AudioClipFxPack _zombieDeathSound;
};

/// Takes the taps of an object that has no control of its own, for its click sound.
class ClickSoundTap : public Component, public PointerHandler {
public:
    static void Describe(Fields<ClickSoundTap>&) {}

    void OnPointerClick(const PointerEvent& event) override;

    Event<> Tapped;
};

/// The click of an interface control: of its button, else of its switch in either direction, else of any
/// tap on the object. It takes no presses itself, so that it never stands in front of the control. Every
/// control clicks alike, with the interface's click sound of "Creative".
///
///     ClickSoundController: {}
class ClickSoundController : public QuillBehaviour {
public:
    static void Describe(Fields<ClickSoundController>& fields);

    void Awake() override;

    bool UsesPointerClickEvent() const { return _usePointerClickEvent; }

private:
    void PlayClick() const;

    bool _usePointerClickEvent = false;
};

}  // namespace rotfang
