#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class Camera;
class CanvasGroup;
class RectTransform;

/// Keeps an interface element of a screen canvas over a moving object of the world: after every frame's
/// updates it moves the element to the object's screen point (plus offsets), and hides it through its
/// canvas group while that point is off screen. Health bars and markers are made of it.
class CanvasFollowWorldObject : public Component {
public:
    static void Describe(Fields<CanvasFollowWorldObject>& fields);

    /// Supplies the camera the followed points are projected with; the main camera unless replaced.
    static Camera* (*GetUiCamera)();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    Transform* TargetTransform() const;
    Vec3 ScreenBoundsOffset() const { return _screenBoundsOffset; }
    void SetScreenBoundsOffset(Vec3 offset) { _screenBoundsOffset = offset; }
    Vec3 WorldOffset() const { return _worldOffset; }
    bool LastOnScreenState() const { return _lastOnScreenState; }

    /// Follows that object from now on, with a screen offset in pixels and a world offset in units.
    void Follow(Transform& target, Vec3 screenBoundsOffset, Vec3 worldOffset);
    /// Follows nothing; the element stays where it is and the component switches itself off at its next
    /// late update.
    void StopFollow();

    virtual void InitializeCanvas();
    /// The followed point in screen pixels, depth 0.
    virtual Vec3 GetFollowPosition() const;
    virtual void SetVisibility(bool isVisible);
    virtual void InternalOnDestroy() {}

    /// True when the element comes on screen, false when it leaves; raised at every initialisation too.
    Event<bool> IsInScreen;
    Event<CanvasFollowWorldObject&> Destroyed;

private:
    void DecideVisibility(bool first);
    void MoveElement(Vec3 screenPoint);
    Vec3 ElementPosition() const;

    Ref<SceneObject> _targetTransform;
    Vec3 _screenBoundsOffset{0};
    Vec3 _worldOffset{0};
    Ref<CanvasGroup> _canvasGroup;
    Ref<RectTransform> _transform;
    Ref<Camera> _camera;
    bool _lastOnScreenState = false;
};

}  // namespace rotfang
