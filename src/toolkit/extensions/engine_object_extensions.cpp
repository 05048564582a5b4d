/*
 * Helpers over scene objects, bounds, cameras, particle systems and UI rectangles, nearly all of
 * them stateless functions that answer or act at once. Two take longer: WaitForObjectActive
 * returns a promise, and FadeTrail starts a routine on the QvMonoHelper host that changes a trail
 * a little each frame. Both hold Ref handles and check them again on each pass, because the
 * objects may be destroyed meanwhile.
 */
#include "toolkit/extensions/engine_object_extensions.hpp"

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "toolkit/core/mono_helper.hpp"
#include "toolkit/promises/promise_utils.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace rotfang {

void TransformExtensions::DestroyAllChildren(Transform& transform) {
    const SceneObject& object = transform.GetSceneObject();
    // Counting down keeps i - 1 a valid index whether or not Destroy detaches the child at once.
    // With three children it visits 2, 1, 0.
    for (size_t i = object.ChildCount(); i > 0; --i) {
        Destroy(*object.Child(i - 1));
    }
}

namespace {

// Goes from the last child to the first and lists each child before its own descendants: children
// A (holding A1 and A2) and B give B, A, A2, A1.
void CollectDescendants(const SceneObject& object, std::vector<Transform*>& found) {
    const size_t count = object.ChildCount();
    for (size_t i = count; i > 0; --i) {
        SceneObject& child = *object.Child(i - 1);
        found.push_back(&child.GetTransform());
        CollectDescendants(child, found);
    }
}

void SetLayers(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SetLayers(*object.Child(i), layer);
    }
}

}  // namespace

// The starting transform is not in the result; null or a destroyed object gives an empty list.
std::vector<Transform*> TransformExtensions::IterateOnAllChildren(Transform* transform) {
    std::vector<Transform*> found;
    if (transform != nullptr && !transform->GetSceneObject().IsDestroyed()) {
        CollectDescendants(transform->GetSceneObject(), found);
    }
    return found;
}

void SceneObjectExtensions::SetLayerRecursively(SceneObject* object, int layer) {
    if (object != nullptr) {
        SetLayers(*object, layer);
    }
}

Promise<> SceneObjectExtensions::WaitForObjectActive(Ref<SceneObject> object, float timeout, bool shouldReject) {
    return PromiseUtils::WaitForCondition(
        [object] {
            // A destroyed object counts as not active, so the condition then stays false and the
            // wait is left to the timeout.
            const SceneObject* alive = object.Get();
            return alive != nullptr && alive->ActiveInHierarchy();
        },
        timeout, shouldReject);
}

// Takes the smaller minimum and larger maximum per axis, so any gap is included: 0 to 2 and 5 to 6
// combine to 0 to 6.
Bounds BoundsExtensions::CombineBounds(const Bounds& firstBounds, const Bounds& secondBounds) {
    return Bounds::FromMinMax(glm::min(firstBounds.Min(), secondBounds.Min()),
                              glm::max(firstBounds.Max(), secondBounds.Max()));
}

// Rejects a box only when it lies wholly behind one clip plane, so a box outside the view near a
// corner can still count as visible. A null camera sees nothing.
bool CameraExtensions::AreBoundsVisible(const Camera* camera, const Bounds& objectBounds, float aspect) {
    if (camera == nullptr) {
        return false;
    }
    const Mat4 m = camera->ViewProjection(aspect);
    // The six clip planes, read off the rows of the combined matrix.
    const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // A clip-space point is inside when -w <= x <= w, and likewise for y and z; each inequality
    // gives one plane, such as w + x >= 0 from row3 + row0. The planes are not normalised, which
    // is enough because only the sign is tested.
    const std::array<Vec4, 6> planes{row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    const Vec3 min = objectBounds.Min();
    const Vec3 max = objectBounds.Max();
    return std::ranges::all_of(planes, [&](const Vec4& plane) {
        // The box corner furthest along the plane's normal.
        const Vec3 corner{plane.x >= 0 ? max.x : min.x, plane.y >= 0 ? max.y : min.y, plane.z >= 0 ? max.z : min.z};
        // If even this corner is behind the plane, the whole box is: for the plane (1, 0, 0, 1)
        // and a max.x of -2 the sum is -1, so the box is rejected.
        return plane.x * corner.x + plane.y * corner.y + plane.z * corner.z + plane.w >= 0;
    });
}

void ParticleSystemExtensions::NullifyAllParticleLifetimes(ParticleSystem* self) {
    if (self == nullptr) {
        return;
    }
    for (Particle& particle : self->EditParticles()) {
        particle.lifetime = 0;
    }
}

float ParticleSystemExtensions::GetMaxDuration(const ParticleSystem* particleSystem) {
    return particleSystem == nullptr ? 0.0f : particleSystem->LongestDuration();
}

void ParticleSystemExtensions::FadeTrail(ParticleSystem* self, float decaySpeed) {
    if (self == nullptr) {
        return;
    }
    TrailRenderer* trail = self->GetComponent<TrailRenderer>();
    if (trail == nullptr || !trail->Enabled()) {
        return;
    }
    // Runs on the shared host, so the particle system's object needs no component that can run
    // routines.
    QvMonoHelper::HelperObject().StartRoutine(FadeTrailRoutine(*self, *trail, decaySpeed));
}

Routine ParticleSystemExtensions::FadeTrailRoutine(Ref<ParticleSystem> self, Ref<TrailRenderer> trail,
                                                   float decaySpeed) {
    if (!trail) {
        co_return;
    }
    const float remembered = trail->Time();
    float lifetime = remembered;
    while (true) {
        // The system or its trail may go with their object while the fade runs.
        if (!self || !trail) {
            co_return;
        }
        // NaN fails every comparison, so without its own test the loop would not end on it.
        if (std::isnan(lifetime) || lifetime < 0) {
            NullifyAllParticleLifetimes(self.Get());
            trail->SetTime(remembered);
            co_return;
        }
        // The step is per frame, not per second, and must be positive for the fade to finish. From
        // a time of 1 with a step of 0.5 the trail gets 0.5, 0 and -0.5; the next pass ends the
        // particles and restores 1.
        lifetime -= decaySpeed;
        trail->SetTime(lifetime);
        co_yield EndOfFrame{};
    }
}

int RectTransformExtensions::GetParentCanvasSortingOrder(const RectTransform& rectTransform, bool ignoreSelf) {
    const SceneObject& element = rectTransform.GetSceneObject();
    // With ignoreSelf the search starts at the parent, so a canvas on the element itself is passed
    // over. A result of 0 can be a real order or a failure, and only the failure is logged.
    const SceneObject* start = ignoreSelf ? element.Parent() : &element;
    if (start == nullptr) {
        Log::Error("Parent is null for {}", element.Name());
        return 0;
    }
    const Canvas* canvas = start->GetComponentInParent<Canvas>();
    if (canvas == nullptr) {
        Log::Error("Tried to get Canvas for {} but it doesn't exist", element.Name());
        return 0;
    }
    return canvas->SortOrder();
}

}  // namespace rotfang
