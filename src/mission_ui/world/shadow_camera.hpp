#pragma once

#include "toolkit/core/mono_singleton.hpp"

#include <string_view>

namespace rotfang {

class Camera;

/// A camera that draws the shadow map of a room into its texture and publishes its view-projection for
/// the materials; it aims at the centre of each new room. Without rooms it publishes once and rests.
///
///     ShadowCamera: {textureSize: 512}
class ShadowCamera final : public MonoSingleton<ShadowCamera> {
public:
    static constexpr std::string_view MatrixName = "_matrix";

    static void Describe(Fields<ShadowCamera>& fields);

    /// Gives its camera a square texture to draw into, unless it has one, and follows the scene's rooms;
    /// in a scene without a room provider it rests.
    void Start() override;

    /// Each new room's centre, as soon as the room is built: the camera wakes, turns to look at it from
    /// where it stands and publishes its matrix anew.
    void OnNewRoom(Vec3 center);

    Vec3 Target() const { return _target; }
    Mat4 PublishedMatrix() const;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void UpdateMatrix();

    Ref<Camera> _camera;
    int _textureSize = 512;
    Vec3 _target{0};
};

}  // namespace rotfang
