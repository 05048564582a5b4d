#pragma once

#include "engine/core/math.hpp"

#include <cstdint>

namespace rotfang {

class Camera;
struct RenderStats;

/// What a pass needs to know of the camera it draws for.
struct RenderPassContext {
    const Camera& camera;
    Mat4 view{1};
    Mat4 projection{1};
    Mat4 viewProjection{1};
    Vec3 eye{0};
    Vec3 cameraRight{1, 0, 0};
    Vec3 cameraUp{0, 1, 0};
    Vec3 cameraForward{0, 0, 1};
    bool orthographic = false;
    glm::ivec2 targetSize{0};
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    RenderStats& stats;
};

/// Drawing laid over a camera's surfaces, into its bound target and depth, after the opaque and
/// blended meshes: effects, marks on the floor, and whatever else draws by itself.
class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual void Draw(const RenderPassContext& context) = 0;
};

}  // namespace rotfang
