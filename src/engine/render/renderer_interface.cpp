#include "engine/render/camera.hpp"
#include "engine/render/interface_pass.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/ui_system.hpp"

#include <GLES3/gl3.h>

namespace rotfang {

void Renderer::DrawInterface(const std::vector<Camera*>& cameras) {
    UiSystem* interface = UiSystem::Find();
    if (interface == nullptr || interface->DrawList().Commands().empty()) {
        return;
    }
    if (!_drewMainTarget) {
        // A screen with no scene behind it stands on the night sky.
        const Color night = Color::FromHex("#2A2260").value_or(Color::Black);
        _mainTarget->Bind();
        glDepthMask(GL_TRUE);
        glClearColor(night.r, night.g, night.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        _drewMainTarget = true;
    }
    // World canvases stand in the scene of the last camera that drew the game's picture.
    std::optional<Mat4> worldViewProjection;
    for (Camera* camera : cameras) {
        if (!camera->TargetTexture()) {
            const glm::ivec2 size = _mainTarget->Size();
            worldViewProjection = camera->ViewProjection(static_cast<float>(size.x) / static_cast<float>(size.y));
        }
    }
    _stats.drawCalls +=
        _interface->Draw(interface->DrawList(), interface->Textures(), *_mainTarget, interface->ScreenPixels(),
                         worldViewProjection ? &*worldViewProjection : nullptr);
}

}  // namespace rotfang
