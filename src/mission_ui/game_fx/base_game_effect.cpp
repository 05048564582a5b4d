/*
 * Drives two kinds of pooled particle effect from hand-out to return. A BaseGameEffect is set up
 * by chained calls, and Play has to come after them because it reads the play time and recycle
 * flag they stored. A HitEffect needs a single Play, which attaches it, turns it and starts the
 * routine that recycles it. Both measure their waiting time in Awake, and ResetObject undoes
 * settings of one use, such as the scale, before the next.
 */
#include "mission_ui/game_fx/base_game_effect.hpp"

#include "engine/scene/scene_object.hpp"

namespace rotfang {

void BaseGameEffect::Describe(Fields<BaseGameEffect>& fields) {
    fields.Add("scaleFactor", &BaseGameEffect::_scaleFactor);
}

void BaseGameEffect::Awake() {
    _particleSystem = GetComponent<ParticleSystem>();
    if (ParticleSystem* system = _particleSystem.Get()) {
        _maxDuration = system->LongestDuration();
    }
}

BaseGameEffect& BaseGameEffect::Scale(float range) {
    GetTransform().SetLocalScale(Vec3{range * _scaleFactor});
    return *this;
}

BaseGameEffect& BaseGameEffect::SetTime(float playTime) {
    _playTime = playTime;
    return *this;
}

BaseGameEffect& BaseGameEffect::SetAutoRecycle(bool autoRecycle) {
    _autoRecycle = autoRecycle;
    return *this;
}

BaseGameEffect& BaseGameEffect::SetParent(Transform* parent) {
    GetSceneObject().SetParent(parent != nullptr ? &parent->GetSceneObject() : nullptr, true);
    return *this;
}

BaseGameEffect& BaseGameEffect::Play(Vec3 position) {
    GetTransform().SetPosition(position);
    if (ParticleSystem* system = _particleSystem.Get()) {
        system->Play(true);
    }
    if (_playTime > 0) {
        StartRoutine(StopAfterPlayTime(_playTime));
    }
    if (_autoRecycle) {
        // A return still pending from this hand-out does nothing once the effect is out again.
        Recycle(_maxDuration);
    }
    return *this;
}

// Stopping only ends the emission; particles already out live on, hence the second wait. With a
// play time of 2 seconds and a longest duration of 1.5, the recycle here comes at 3.5 seconds.
Routine BaseGameEffect::StopAfterPlayTime(float playTime) {
    co_yield Seconds{playTime};
    if (ParticleSystem* system = _particleSystem.Get()) {
        system->Stop(true, ParticleStopBehaviour::StopEmitting);
    }
    co_yield Seconds{_maxDuration};
    Recycle();
}

void BaseGameEffect::Stop(bool recycle, ParticleStopBehaviour behaviour) {
    if (ParticleSystem* system = _particleSystem.Get()) {
        system->Stop(true, behaviour);
    }
    if (recycle) {
        Recycle();
    }
}

void BaseGameEffect::ResetObject() {
    // Play skips the timed stop at 0, so a later use without SetTime does not inherit the play
    // time of this one.
    _playTime = 0;
    GetTransform().SetLocalScale(Vec3{1});
    _autoRecycle = true;
}

void HitEffect::Describe(Fields<HitEffect>& fields) {
    fields.Required("particleSystem", &HitEffect::_particleSystem);
}

void HitEffect::Awake() {
    _scale = GetTransform().LocalScale();
    if (ParticleSystem* system = _particleSystem.Get()) {
        _hitEffectWait = system->LongestMainDuration();
    }
}

void HitEffect::Play(SceneObject& hitObject, Vec3 point, Vec3 normal) {
    GetSceneObject().SetParent(&hitObject, true);
    GetTransform().SetPosition(point);
    // A zero normal has no direction to face, so the effect keeps the rotation it had.
    if (glm::length(normal) > 0) {
        GetTransform().SetForward(normal);
    }
    StartRoutine(PlayAndReturn());
}

Routine HitEffect::PlayAndReturn() {
    if (ParticleSystem* system = _particleSystem.Get()) {
        system->Play(true);
    }
    co_yield Seconds{_hitEffectWait};
    Recycle();
}

void HitEffect::ResetObject() {
    // Detached first, so that the scale set next is not relative to the object that was hit.
    GetSceneObject().SetParent(nullptr, true);
    GetTransform().SetLocalScale(_scale);
}

}  // namespace rotfang
