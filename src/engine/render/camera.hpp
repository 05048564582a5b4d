#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace rotfang {

class RenderTarget;

enum class Projection { Perspective, Orthographic };
enum class CameraClear { Color, Depth, Nothing };

/// A point of view that draws what lies on its layers into the game's picture or into a render target
/// of its own. Cameras draw in order of `depth`, lowest first; each looks along its object's forward.
class Camera : public Component {
public:
    static void Describe(Fields<Camera>& fields);

    Projection GetProjection() const { return _projection; }
    void SetProjection(Projection projection) { _projection = projection; }
    /// The vertical field of view of a perspective camera, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    /// Half the height that an orthographic camera sees, in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float NearClip() const { return _near; }
    float FarClip() const { return _far; }
    void SetClipPlanes(float nearClip, float farClip);
    Color ClearColor() const { return _clearColor; }
    void SetClearColor(Color color) { _clearColor = color; }
    CameraClear ClearMode() const { return _clear; }
    /// The layers it draws, one bit each.
    std::uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    /// How far, in degrees, upright things seem to lean away from the camera: whatever stands above the
    /// ground is drawn pushed along the camera's heading in proportion to its height, so that a camera
    /// looking steeply down still shows the faces of units. The ground itself stays where it is.
    float Lean() const { return _lean; }
    void SetLean(float degrees) { _lean = degrees; }

    /// Where it draws; null for the game's picture.
    const std::shared_ptr<RenderTarget>& TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTarget> target) { _target = std::move(target); }

    /// A width-to-height ratio of its own, which the camera keeps whatever the shape of its picture; unset,
    /// it takes the picture's.
    std::optional<float> FixedAspect() const { return _fixedAspect; }
    void SetFixedAspect(std::optional<float> aspect) { _fixedAspect = aspect; }

    /// World to view, the lean included.
    Mat4 ViewMatrix() const;
    /// For a picture of that shape, or of the camera's fixed aspect when it has one.
    Mat4 ProjectionMatrix(float aspect) const;
    /// Projection times view, for a picture of that shape.
    Mat4 ViewProjection(float aspect) const { return ProjectionMatrix(aspect) * ViewMatrix(); }

private:
    Projection _projection = Projection::Perspective;
    float _fieldOfView = 60;
    float _orthographicSize = 5;
    float _near = 0.3f;
    float _far = 1000;
    Color _clearColor = Color::FromHex("#2A2260").value_or(Color::Black);
    CameraClear _clear = CameraClear::Color;
    std::uint32_t _cullingMask = 0xFFFFFFFFu;
    float _depth = 0;
    float _lean = 0;
    std::optional<float> _fixedAspect;
    std::shared_ptr<RenderTarget> _target;
};

}  // namespace rotfang
