/*
 * Draws a frame's interface into the main target, first clearing that target to a night colour
 * when nothing has been drawn in it yet.
 */
#include "engine/render/interface_pass.hpp"
#include "engine/render/renderer_frame.hpp"

#include <GLES3/gl3.h>

namespace rotfang {

void Renderer::DrawInterface(FrameEnd& end) {
    if (end.interface == nullptr) {
        return;
    }
    if (!end.drewPicture) {
        // A screen with no scene behind it stands on the night sky.
        const Color night = Color::FromHex("#2A2260").value_or(Color::Black);
        _mainTarget->Bind();
        // glClear leaves the depth buffer untouched while the depth mask is off, so depth writing
        // is switched on first.
        glDepthMask(GL_TRUE);
        glClearColor(night.r, night.g, night.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        end.drewPicture = true;
    }
    _stats.drawCalls += _interface->Draw(*end.interface, *end.textures, *_mainTarget, end.screenPixels,
                                         end.worldViewProjection ? &*end.worldViewProjection : nullptr, !end.synced);
}

}  // namespace rotfang
