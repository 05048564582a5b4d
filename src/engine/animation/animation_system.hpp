#pragma once

#include "engine/animation/tween.hpp"
#include "engine/scene/application.hpp"

#include <vector>

namespace rotfang {

class Animator;
class TimelinePlayer;
class Impulses;
class VirtualCamera;

/// The engine's animation: tweens after the frame's routines, then animators and timelines, and the
/// camera impulses that are shaking. Add it once with `Application::AddSystem<AnimationSystem>()`;
/// animators and timeline players on enabled objects then join it by themselves.
class AnimationSystem : public EngineSystem {
public:
    AnimationSystem();
    ~AnimationSystem() override;

    /// The system of the running application; throws when it has none.
    static AnimationSystem& Instance();
    static AnimationSystem* Find();

    void AfterUpdate() override;
    void Animate() override;

    TweenRunner& Tweens() { return _tweens; }
    Impulses& GetImpulses() { return *_impulses; }

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(TimelinePlayer& player);
    void Remove(TimelinePlayer& player);
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    /// The enabled virtual cameras, in the order they were enabled.
    std::vector<VirtualCamera*> VirtualCameras() const;

private:
    TweenRunner _tweens;
    std::unique_ptr<Impulses> _impulses;
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<TimelinePlayer>> _players;
    std::vector<Ref<VirtualCamera>> _cameras;
};

}  // namespace rotfang
