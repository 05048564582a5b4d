/*
 * Turns the object's transform and the camera's settings into the view and projection matrices
 * that ViewProjection multiplies. Neither matrix is stored, so a changed setting shows at the next
 * call. Describe names the settings as fields but leaves out the fixed aspect and the render
 * target.
 */
#include "engine/render/camera.hpp"

#include "engine/render/render_target.hpp"
#include "engine/scene/transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace rotfang {

void Camera::Describe(Fields<Camera>& fields) {
    fields.Add("projection", &Camera::_projection);
    fields.Add("fieldOfView", &Camera::_fieldOfView);
    fields.Add("orthographicSize", &Camera::_orthographicSize);
    fields.Add("near", &Camera::_near);
    fields.Add("far", &Camera::_far);
    fields.Add("clearColor", &Camera::_clearColor);
    fields.Add("clear", &Camera::_clear);
    fields.Add("cullingMask", &Camera::_cullingMask);
    fields.Add("depth", &Camera::_depth);
    fields.Add("lean", &Camera::_lean);
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    _near = nearClip;
    _far = farClip;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    const Mat4 placement = glm::translate(Mat4{1}, transform.Position()) * glm::mat4_cast(transform.Rotation());
    // Position and rotation alone go in, so the object's scale does not reach the view.
    Mat4 view = glm::inverse(placement);
    const Vec3 forward = transform.Forward();
    const Vec2 heading{forward.x, forward.z};
    // Looking straight down leaves no heading to normalise, so the lean is dropped.
    if (_lean != 0 && glm::length(heading) > 1e-4f) {
        // A shear: a point's height moves it along the heading on the ground, so the ground stays put
        // and anything that stands on it tilts away.
        const Vec2 along = glm::normalize(heading) * std::tan(glm::radians(_lean));
        // With a lean of 45 degrees and heading (0, 1), the point (0, 2, 0) goes to (0, 2, 2).
        Mat4 lean{1};
        lean[1][0] = along.x;
        lean[1][2] = along.y;
        view = view * lean;
    }
    return view;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    aspect = _fixedAspect.value_or(aspect);
    if (_projection == Projection::Orthographic) {
        // Size 5 at aspect 0.5 sees 10 units of height and 5 of width.
        const float halfWidth = _orthographicSize * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -_orthographicSize, _orthographicSize, _near, _far);
    }
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), aspect, _near, _far);
}

}  // namespace rotfang
