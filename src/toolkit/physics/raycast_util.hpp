#pragma once

#include "engine/core/math.hpp"

#include <optional>

namespace rotfang {

class Camera;
class SceneObject;

/// Picking in the world through a point of the screen, and whether the pointer is on the interface. Rays
/// start at the camera's near plane and have no end. A mask of -1 means every layer that rays see, that is
/// all but the layer of things that ignore rays; points are in screen points, as the input gives them.
class RaycastUtil {
public:
    /// The world point under the pointer, or zero on a miss. A hit is kept for the rest of its frame and
    /// returned to every later call in that frame, whatever camera and mask it names.
    static Vec3 GetMouseRaycastPoint(const Camera& camera, int specificMask = -1);
    static Vec3 GetMouseRaycastPoint(int specificMask = -1);
    /// The point under the pointer and the object hit (null on a miss): the world point, or with
    /// `getWorldPoint` false the point in the hit transform's space (the body's, or the collider's). Zero
    /// on a miss; never cached. Here a mask of -1 is every layer.
    static Vec3 GetMouseRaycastPoint(int specificMask, SceneObject*& collidedObject, const Camera& camera,
                                     bool getWorldPoint);
    static Vec3 GetMouseRaycastPoint(int specificMask, SceneObject*& collidedObject, bool getWorldPoint);

    /// The object hit through a screen point, or null; null at once when `checkForUiBlock` is set and the
    /// pointer is on the interface.
    static SceneObject* GetRaycastHitObject(Vec2 screenPosition, const Camera& camera, int specificMask = -1,
                                            bool checkForUiBlock = true);
    static SceneObject* GetRaycastHitObject(Vec2 screenPosition, int specificMask = -1, bool checkForUiBlock = true);
    static SceneObject* GetMouseRaycastHitObject(const Camera& camera, int specificMask = -1,
                                                 bool checkForUiBlock = true);
    static SceneObject* GetMouseRaycastHitObject(int specificMask = -1, bool checkForUiBlock = true);

    /// Whether the mouse, the first or the second finger is over an interface element, or an element holds
    /// the focus. False without an interface.
    static bool IsPointerOverUiElement();

    /// A ray from the camera through a screen point: its origin on the near plane and its direction.
    struct Ray {
        Vec3 origin{0};
        Vec3 direction{0, 0, 1};
    };
    static Ray ScreenPointToRay(const Camera& camera, Vec2 screenPoint);

private:
    static std::optional<std::int64_t> _lastFrame;
    static Vec3 _lastRaycast;
};

}  // namespace rotfang
