#pragma once

#include "engine/core/math.hpp"
#include "engine/core/promise.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "toolkit/logging/quill_log.hpp"

#include <functional>
#include <vector>

namespace rotfang {

class Camera;
class RectTransform;
class Transform;

/// Children of transforms.
class TransformExtensions {
public:
    /// Destroys every child's object, the last child first; the engine removes them at the end of the frame.
    static void DestroyAllChildren(Transform& transform);
    /// Every descendant, depth first: the children from the last to the first, each followed at once by
    /// its own descendants in the same order. Nothing for a missing or destroyed transform.
    static std::vector<Transform*> IterateOnAllChildren(Transform* transform);
};

/// Scene objects and whether they still exist.
class SceneObjectExtensions {
public:
    /// The object's physics layer and then, in index order, that of every descendant.
    static void SetLayerRecursively(SceneObject* object, int layer);
    /// Resolves once the object exists and is active in the hierarchy; after `timeout` seconds of real
    /// time it rejects, or with `shouldReject` false stays pending.
    static Promise<> WaitForObjectActive(Ref<SceneObject> object, float timeout, bool shouldReject = true);
    /// A missing pointer, or an object that has been destroyed.
    static bool IsNullOrDestroyed(const Object* object) { return object == nullptr || object->IsDestroyed(); }
    /// Only a pointer that is set and whose object has been destroyed.
    static bool IsDestroyed(const Object* object) { return object != nullptr && object->IsDestroyed(); }
};

/// Particle systems and the trail drawn behind them (the `TrailRenderer` on the system's object).
class ParticleSystemExtensions {
public:
    /// Lets out one particle.
    static void StartTrail(ParticleSystem& self) { self.Emit(1); }
    /// Ends every particle that is out at the next step; nothing without a system.
    static void NullifyAllParticleLifetimes(ParticleSystem* self);
    /// How long the effect can be seen: the largest duration or longest start lifetime over the system
    /// and its active children; 0 without a system.
    static float GetMaxDuration(const ParticleSystem* particleSystem);
    /// Shortens the trail by `decaySpeed` seconds of lifetime each frame, at the end of the frame, until
    /// its lifetime falls below 0; then ends the particles and gives the trail its lifetime back. It
    /// runs on the hidden host object; nothing happens without a system or an enabled trail.
    static void FadeTrail(ParticleSystem* self, float decaySpeed);
    /// The fade itself, one step at once and one at the end of each frame.
    static Routine FadeTrailRoutine(Ref<ParticleSystem> self, Ref<TrailRenderer> trail, float decaySpeed);
};

class RectTransformExtensions {
public:
    /// The sort order of the nearest canvas on the element (or, with `ignoreSelf`, its parent) or above
    /// it; 0, with an error, when there is no parent to start from or no canvas.
    static int GetParentCanvasSortingOrder(const RectTransform& rectTransform, bool ignoreSelf);
};

class BoundsExtensions {
public:
    /// The smallest box holding both.
    static Bounds CombineBounds(const Bounds& firstBounds, const Bounds& secondBounds);
};

class CameraExtensions {
public:
    /// Whether the box lies inside or crosses the camera's view for a picture of that shape; false
    /// without a camera.
    static bool AreBoundsVisible(const Camera* camera, const Bounds& objectBounds, float aspect);
};

class BehaviourExtensions {
public:
    /// The object's component of that type; none, with a warning, when it has none.
    template <typename T>
    static T* GetSafeComponent(const SceneObject& object) {
        T* found = object.GetComponent<T>();
        if (found == nullptr) {
            QuillLog::Log("Expected to find component of type {0} but found none", LogLevelType::Warn,
                          ReadableTypeName(typeid(T)));
        }
        return found;
    }

    // The component's own timed calls, by these names. A call is cancelled by the id it was given, as a
    // function has no name to find it by.
    static RoutineId Invoke(Component& behaviour, std::function<void()> action, float time) {
        return behaviour.Invoke(std::move(action), time);
    }
    static RoutineId InvokeMethodRepeating(Component& behaviour, std::function<void()> action, float delay,
                                           float repeatTime) {
        return behaviour.InvokeRepeating(std::move(action), delay, repeatTime);
    }
    static void CancelMethodRepeating(Component& behaviour, RoutineId call) { behaviour.StopRoutine(call); }
};

}  // namespace rotfang
