/*
 * Keeps the animators, timeline players and virtual cameras that have joined, and moves the first
 * two on with the frame's scaled and unscaled delta times. The Add and Remove overloads edit lists
 * of Ref whose entries may turn empty, so the code tests an entry before using it. Animate walks
 * copies of those lists, which lets an object join or leave from inside a call. Cameras are not
 * advanced here, only handed out.
 */
#include "engine/animation/animation_system.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/timeline_player.hpp"
#include "engine/animation/virtual_camera.hpp"

#include <stdexcept>

namespace rotfang {

namespace {

template <typename T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    // Adding an item twice keeps its first place, so an animator is not advanced twice in a frame.
    if (std::ranges::find(list, Ref<T>(&item)) == list.end()) {
        list.emplace_back(&item);
    }
}

template <typename T>
void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
    // Empty entries go in the same pass, as nothing else would name them for removal.
    std::erase_if(list, [&item](const Ref<T>& entry) { return entry.Get() == &item || !entry; });
}

/// The live entries, copied so that the calls may add or remove others.
template <typename T>
std::vector<Ref<T>> Live(std::vector<Ref<T>>& list) {
    // This prunes the stored list itself; only the return makes the copy.
    std::erase_if(list, [](const Ref<T>& entry) { return !entry; });
    return list;
}

}  // namespace

AnimationSystem::AnimationSystem() : _impulses(std::make_unique<Impulses>()) {}

// Defined here because the header only declares Impulses, and unique_ptr needs the complete type
// to delete it.
AnimationSystem::~AnimationSystem() = default;

AnimationSystem* AnimationSystem::Find() {
    return Application::Exists() ? Application::Current().FindSystem<AnimationSystem>() : nullptr;
}

AnimationSystem& AnimationSystem::Instance() {
    AnimationSystem* system = Find();
    if (system == nullptr) {
        throw std::logic_error("the application runs no animation system");
    }
    return *system;
}

void AnimationSystem::AfterUpdate() {
    const Time& time = Application::Current().GetTime();
    _tweens.Step(time.DeltaTime(), time.UnscaledDeltaTime());
}

void AnimationSystem::Animate() {
    const Time& time = Application::Current().GetTime();
    for (const Ref<Animator>& animator : Live(_animators)) {
        // Tested again because an earlier call in this loop may have disabled or destroyed an
        // animator still in the copy.
        if (Animator* live = animator.Get(); live != nullptr && live->IsActiveAndEnabled()) {
            live->Advance(live->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? time.UnscaledDeltaTime()
                                                                                 : time.DeltaTime());
        }
    }
    for (const Ref<TimelinePlayer>& player : Live(_players)) {
        if (TimelinePlayer* live = player.Get(); live != nullptr && live->IsActiveAndEnabled()) {
            live->Advance(time.DeltaTime(), time.UnscaledDeltaTime());
        }
    }
    _impulses->Age(time.DeltaTime());
}

void AnimationSystem::Add(Animator& animator) {
    AddOnce(_animators, animator);
}

void AnimationSystem::Remove(Animator& animator) {
    RemoveFrom(_animators, animator);
}

void AnimationSystem::Add(TimelinePlayer& player) {
    AddOnce(_players, player);
}

void AnimationSystem::Remove(TimelinePlayer& player) {
    RemoveFrom(_players, player);
}

void AnimationSystem::Add(VirtualCamera& camera) {
    AddOnce(_cameras, camera);
}

void AnimationSystem::Remove(VirtualCamera& camera) {
    RemoveFrom(_cameras, camera);
}

std::vector<VirtualCamera*> AnimationSystem::VirtualCameras() const {
    std::vector<VirtualCamera*> cameras;
    for (const Ref<VirtualCamera>& camera : _cameras) {
        if (VirtualCamera* live = camera.Get(); live != nullptr && live->IsActiveAndEnabled()) {
            cameras.push_back(live);
        }
    }
    return cameras;
}

}  // namespace rotfang
