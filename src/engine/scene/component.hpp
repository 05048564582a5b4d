#pragma once

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

#include <cstdint>
#include <type_traits>
#include <typeindex>

namespace rotfang {

class SceneObject;
class Transform;
struct Collision;
class Collider;

/// The hooks a component type defines; the engine calls a type only for these.
enum class Hook : std::uint32_t {
    None = 0,
    Awake = 1 << 0,
    OnEnable = 1 << 1,
    Start = 1 << 2,
    Update = 1 << 3,
    FixedUpdate = 1 << 4,
    LateUpdate = 1 << 5,
    OnDisable = 1 << 6,
    OnDestroy = 1 << 7,
    Collision = 1 << 8,
    Trigger = 1 << 9,
};

constexpr Hook operator|(Hook a, Hook b) {
    return static_cast<Hook>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool Has(Hook set, Hook hook) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(hook)) != 0;
}

/// Identifies a running routine, for stopping it.
using RoutineId = std::uint64_t;

/// Behaviour attached to a scene object. A component type overrides the hooks it needs (publicly, so
/// that the engine can see which it defines) and is called for those alone.
///
/// Life: `Awake` once, when its object is first active; `OnEnable` and `OnDisable` as it and its object
/// are switched on and off; `Start` before its first update; `FixedUpdate` each physics step, `Update`
/// each frame and `LateUpdate` after animation, while enabled; `OnDestroy` once, at the end of the frame
/// in which it or its object was destroyed.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& GetSceneObject() const { return *_object; }
    Transform& GetTransform() const;

    /// Whether the component itself is switched on (its object may still be inactive).
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return _notifiedEnabled; }

    template <typename T>
    T* GetComponent() const;

    /// Starts a routine that belongs to this component: it runs at once to its first yield, and ends
    /// when this component's object is deactivated or destroyed (not when only the component is
    /// disabled). Starting one on an inactive object logs an error and starts nothing.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    /// Calls a function after a delay in game seconds, as a routine of this component.
    RoutineId Invoke(std::function<void()> function, float delay);
    /// Calls a function after a delay and then every interval, until stopped.
    RoutineId InvokeRepeating(std::function<void()> function, float delay, float interval);

    std::string ToString() const override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    Hook Hooks() const { return _hooks; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class ComponentScheduler;

    SceneObject* _object = nullptr;
    Hook _hooks = Hook::None;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _notifiedEnabled = false;
    bool _destroyNotified = false;
    int _listSlots[3] = {-1, -1, -1};
};

/// The hooks that a component type defines, found from the types of its member functions: a type that
/// does not override `Update` names `Component::Update` when asked for `&T::Update`.
template <typename T>
constexpr Hook HooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    Hook hooks = Hook::None;
    if constexpr (!std::is_same_v<decltype(&T::Awake), void (Component::*)()>)
        hooks = hooks | Hook::Awake;
    if constexpr (!std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>)
        hooks = hooks | Hook::OnEnable;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>)
        hooks = hooks | Hook::Start;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        hooks = hooks | Hook::Update;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
        hooks = hooks | Hook::FixedUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        hooks = hooks | Hook::LateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>)
        hooks = hooks | Hook::OnDisable;
    if constexpr (!std::is_same_v<decltype(&T::OnDestroy), void (Component::*)()>)
        hooks = hooks | Hook::OnDestroy;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)> ||
                  !std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>) {
        hooks = hooks | Hook::Collision;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>) {
        hooks = hooks | Hook::Trigger;
    }
    return hooks;
}

/// The hooks of every component type the program has made or registered, by type.
class ComponentHooks {
public:
    template <typename T>
    static void Note() {
        Set(typeid(T), HooksOf<T>());
    }
    static Hook Of(const std::type_info& type);

private:
    static void Set(const std::type_info& type, Hook hooks);
};

}  // namespace rotfang
