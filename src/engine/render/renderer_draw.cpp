#include "engine/render/renderer_frame.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/blob_shadow.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawn_components.hpp"
#include "engine/render/gl_program.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/shadow_frustum.hpp"
#include "engine/render/skinned_model.hpp"
#include "engine/render/view_culling.hpp"
#include "engine/render/world_bend.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <optional>

namespace rotfang {

using namespace render_frame;

Mat4 Renderer::DrawShadows(const std::vector<DrawItem>& items, const FrameLights& lights,
                           const Mat4& cameraViewProjection) {
    std::vector<Bounds>& casters = _casters;
    casters.clear();
    for (const DrawItem& item : items) {
        if (item.castsShadow && item.skin != nullptr) {
            casters.insert(casters.end(), item.skin->casters.begin(), item.skin->casters.end());
        } else if (item.castsShadow && !OnTheFloor(item.bounds)) {
            casters.push_back(item.bounds);
        }
    }
    const Mat4 viewProjection = FitShadowFrustum(casters, lights.sunForward, cameraViewProjection);

    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glViewport(0, 0, ShadowMapSize, ShadowMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Every mesh is closed (built of closed primitives), so the nearest surface along the sun's rays is
    // always one turned to the sun: the faces turned away would only lose the depth test, after the
    // game's thread had set them up and binned them. The sun's view is left-handed like the cameras'.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    _skinnedShadow->Use();
    _skinnedShadow->Set("uViewProjection", viewProjection);
    _shadow->Use();
    _shadow->Set("uViewProjection", viewProjection);
    const GlProgram* current = _shadow.get();
    for (const DrawItem& item : items) {
        // What lies beside the map's square throws nothing into it (the map's depth spans every caster).
        if (!item.castsShadow || (item.skin == nullptr && OnTheFloor(item.bounds)) ||
            OutsideView(item.bounds, viewProjection, Vec3{0}, 0)) {
            continue;
        }
        ProgramFor(item, *_shadow, *_skinnedShadow, current);
        item.mesh->DrawShape();
        _stats.drawCalls++;
        _stats.triangles += item.mesh->TriangleCount();
        _stats.vertices += item.mesh->ShapeVertexCount();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Depth from -1..1 and places from -1..1 to the map's 0..1 is done in the shader.
    return viewProjection;
}

void Renderer::DrawBlobs(std::uint32_t cullingMask, const Mat4& viewProjection) {
    if (_quality != RenderQuality::Low) {
        return;
    }
    _blob->Use();
    WorldBend::Apply(*_blob);
    _blob->Set("uViewProjection", viewProjection);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    const DrawnComponents::Scope drawn;
    for (BlobShadow* blob : drawn.Of<BlobShadow>()) {
        if ((cullingMask & (1u << blob->GetSceneObject().Layer())) == 0) {
            continue;
        }
        const Vec3 position = blob->GetTransform().Position();
        const Mat4 model = glm::scale(glm::translate(Mat4{1}, {position.x, blob->Height(), position.z}),
                                      Vec3{blob->Radius() * 2, 1, blob->Radius() * 2});
        _blob->Set("uModel", model);
        _blob->Set("uColor", BlobColor.WithAlpha(blob->Opacity()).ToVec4());
        _blobQuad->Draw();
        _stats.drawCalls++;
        _stats.triangles += _blobQuad->TriangleCount();
        _stats.vertices += _blobQuad->VertexCount();
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::OrderSurfaces(std::vector<DrawItem>& items, const Camera& camera, const FrameLights& lights,
                             const Mat4& shadowMatrix, bool shadows) {
    const Vec3 eye = camera.GetTransform().Position();
    for (DrawItem& item : items) {
        // Merged pieces sit at the room's origin, so the opaque are ordered by the middle of their boxes; the
        // blended keep their own places.
        item.distance = glm::length((item.transparent ? Vec3(item.model[3]) : item.bounds.center) - eye);
        item.ground = !item.transparent && IsGround(item.bounds);
        item.reaching = item.unlit || item.shadowCatcher ? 0 : lights.Reaching(item.bounds);
        const bool shadowed = shadows && !item.unlit && !BesideShadowMap(item.bounds, shadowMatrix);
        item.program =
            2 * static_cast<int>(SurfaceKindOf(item, shadowed, item.reaching != 0)) + (item.skin != nullptr ? 1 : 0);
    }
    // Opaque by queue, with the ground after what stands on it so that the depth test spares the ground's
    // pixels under units and props, then by program, front to back within each; blended by queue, back to
    // front. Each change of program has the software renderer copy the whole state of its fragment stage
    // (some 33 KB), where front to back among the few programs saves little more than it costs.
    std::ranges::sort(items, [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) {
            return !a.transparent;
        }
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        if (a.ground != b.ground) {
            return b.ground;
        }
        if (!a.transparent && a.program != b.program) {
            return a.program < b.program;
        }
        if (a.distance != b.distance) {
            return a.transparent ? a.distance > b.distance : a.distance < b.distance;
        }
        return a.order < b.order;
    });
}

void Renderer::DrawSurfaces(const std::vector<DrawItem>& items, const Camera& camera, float aspect,
                            const FrameLights& lights, const Mat4& shadowMatrix, bool shadows) {
    const Mat4 view = camera.ViewMatrix();
    const Mat4 viewProjection = camera.ProjectionMatrix(aspect) * view;
    const Vec3 eye = camera.GetTransform().Position();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Space is left-handed, so a face that is counter-clockwise about its outward normal shows clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    // Each kind's program for single parts, then its program for skins.
    constexpr std::size_t ProgramCount = 2 * static_cast<std::size_t>(shaders::SurfaceKinds);
    std::array<GlProgram*, ProgramCount> programs{};
    for (std::size_t kind = 0; kind < _surfaces.size(); ++kind) {
        programs[2 * kind] = _surfaces[kind].get();
        programs[2 * kind + 1] = _skinnedSurfaces[kind].get();
    }
    for (GlProgram* program : programs) {
        program->Use();
        WorldBend::Apply(*program);
        program->Set("uViewProjection", viewProjection);
        program->Set("uView", view);
        program->Set("uCameraPosition", eye);
        program->Set("uSunDirection", -lights.sunForward);
        program->Set("uSunColor", lights.hasSun ? lights.sunColor : Vec3{0});
        program->Set("uSkyColor", Linear(_ambient.sky) * _ambient.intensity);
        program->Set("uGroundColor", Linear(_ambient.ground) * _ambient.intensity);
        program->Set("uRimColor", Linear(_ambient.rim));
        program->Set("uRimStrength", _ambient.rimStrength);
        program->Set("uShadowMatrix", shadowMatrix);
        program->Set("uShadowMap", 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    if (_warmPending) {
        WarmSurfaces();
    }
    const GlProgram* current = nullptr;

    // The lamps each program was last given, as bits, by its place in `programs`; none yet.
    std::array<std::optional<unsigned>, ProgramCount> givenLights{};
    bool blending = false;
    bool outlinesDone = false;
    for (const DrawItem& item : items) {
        if (item.transparent && !outlinesDone) {
            // Ink goes on before anything blended is laid over it.
            FinishPhase(_stats.surfaceMs);
            DrawOutlines(items, viewProjection);
            DrawBlobs(camera.CullingMask(), viewProjection);
            FinishPhase(_stats.outlineMs);
            outlinesDone = true;
            current = nullptr;
        }
        // A shadow catcher shows only the shadow that falls on it.
        if (item.shadowCatcher && !shadows) {
            continue;
        }
        if (item.transparent && !blending) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        const unsigned reaching = item.reaching;
        const auto kind = static_cast<std::size_t>(item.program / 2);
        GlProgram& program = ProgramFor(item, *_surfaces[kind], *_skinnedSurfaces[kind], current);
        if (reaching != 0) {
            std::optional<unsigned>& given = givenLights[static_cast<std::size_t>(item.program)];
            if (given != reaching) {
                SetPointLights(program, lights, reaching);
                given = reaching;
            }
        }
        if (item.skin != nullptr) {
            program.Set("uAlpha", 1.0f);
            SetJointLooks(program, *item.skin);
        } else {
            program.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
            program.Set("uAlbedo", Linear(item.color));
            program.Set("uAlpha", item.color.a);
            program.Set("uEmission", Linear(item.emission));
        }
        program.Set("uUnit", item.unit ? 1.0f : 0.0f);
        program.Set("uUnlit", item.unlit ? 1.0f : 0.0f);
        program.Set("uShininess", item.shininess);
        program.Set("uSpecular", item.unit ? UnitSpecular : PropSpecular);
        item.mesh->Draw();
        _stats.drawCalls++;
        _stats.triangles += item.mesh->TriangleCount();
        _stats.vertices += item.mesh->VertexCount();
        CountBinned(item.mesh->VertexCount());
    }
    if (!outlinesDone) {
        FinishPhase(_stats.surfaceMs);
        DrawOutlines(items, viewProjection);
        DrawBlobs(camera.CullingMask(), viewProjection);
        FinishPhase(_stats.outlineMs);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    FinishPhase(_stats.surfaceMs);
}

void Renderer::WarmSurfaces() {
    _warmPending = false;
    if (!_warmSkin) {
        SkinMeshData skin;
        skin.Append(FloorQuad(), {0, 1}, Vec3{1}, Vec4{0});
        _warmSkin = std::make_unique<GpuMesh>(skin);
    }
    const Mat4 squashed = Squashed();
    for (const bool blended : {false, true}) {
        if (blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glDepthMask(blended ? GL_FALSE : GL_TRUE);
        for (std::size_t kind = 0; kind < _surfaces.size(); ++kind) {
            _surfaces[kind]->Use();
            _surfaces[kind]->Set("uModel", squashed);
            _blobQuad->Draw();
            _skinnedSurfaces[kind]->Use();
            glUniformMatrix4fv(_skinnedSurfaces[kind]->Location("uJoints"), 1, GL_FALSE, glm::value_ptr(squashed));
            _warmSkin->Draw();
        }
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void Renderer::DrawOutlines(const std::vector<DrawItem>& items, const Mat4& viewProjection) {
    for (GlProgram* program : {_skinnedOutline.get(), _outline.get()}) {
        program->Use();
        WorldBend::Apply(*program);
        program->Set("uViewProjection", viewProjection);
        program->Set("uColor", Ink.ToVec4());
    }
    const GlProgram* current = _outline.get();
    glCullFace(GL_FRONT);
    // All ink is one colour and its depth test keeps the nearest, so the order of the hulls changes nothing in
    // the picture: the skins go first and the single parts after, so that the program changes once. Each
    // change has the software renderer copy the whole state of its fragment stage (some 33 KB).
    for (const bool skinned : {true, false}) {
        for (const DrawItem& item : items) {
            if (item.outline <= 0 || item.transparent || (item.skin != nullptr) != skinned) {
                continue;
            }
            GlProgram& program = ProgramFor(item, *_outline, *_skinnedOutline, current);
            if (item.skin == nullptr) {
                program.Set("uOutlineWidth", item.outline);
            }
            item.mesh->DrawShape();
            _stats.drawCalls++;
            _stats.triangles += item.mesh->TriangleCount();
            _stats.vertices += item.mesh->ShapeVertexCount();
            CountBinned(item.mesh->ShapeVertexCount());
        }
    }
    glCullFace(GL_BACK);
}

void Renderer::CountBinned(std::size_t vertices) {
    _binnedSinceHandOn += vertices;
    if (_binnedSinceHandOn >= HandOnEvery) {
        glFlush();
        _binnedSinceHandOn = 0;
    }
}

shaders::SurfaceKind Renderer::SurfaceKindOf(const DrawItem& item, bool shadowed, bool lamps) {
    using shaders::SurfaceKind;
    if (item.unlit) {
        return SurfaceKind::Unlit;
    }
    if (item.shadowCatcher) {
        return SurfaceKind::ShadowCatcher;
    }
    if (shadowed) {
        return lamps ? SurfaceKind::LitShadowedLamps : SurfaceKind::LitShadowed;
    }
    return lamps ? SurfaceKind::LitLamps : SurfaceKind::Lit;
}

GlProgram& Renderer::ProgramFor(const DrawItem& item, GlProgram& plain, GlProgram& skinned, const GlProgram*& current) {
    GlProgram& program = item.skin != nullptr ? skinned : plain;
    if (&program != current) {
        program.Use();
        current = &program;
    }
    if (item.skin != nullptr) {
        SetJoints(program, *item.skin);
    } else {
        program.Set("uModel", item.model);
    }
    return program;
}

void Renderer::SetPointLights(GlProgram& program, const FrameLights& lights, unsigned reaching) {
    std::array<Vec4, MaxPointLights> positions{};
    std::array<Vec3, MaxPointLights> colors{};
    int count = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(MaxPointLights); ++i) {
        if ((reaching & (1u << i)) != 0) {
            positions[static_cast<std::size_t>(count)] = lights.pointPositions[i];
            colors[static_cast<std::size_t>(count)] = lights.pointColors[i];
            count++;
        }
    }
    program.Set("uPointCount", count);
    glUniform4fv(program.Location("uPointPositions"), MaxPointLights, glm::value_ptr(positions[0]));
    glUniform3fv(program.Location("uPointColors"), MaxPointLights, glm::value_ptr(colors[0]));
}

void Renderer::SetJoints(GlProgram& program, const SkinnedModel::Group& skin) {
    glUniformMatrix4fv(program.Location("uJoints"), skin.jointCount, GL_FALSE, glm::value_ptr(skin.joints[0]));
}

void Renderer::SetJointLooks(GlProgram& program, const SkinnedModel::Group& skin) {
    glUniform4fv(program.Location("uJointColors"), skin.jointCount, glm::value_ptr(skin.colors[0]));
    glUniform4fv(program.Location("uJointGlows"), skin.jointCount, glm::value_ptr(skin.glows[0]));
}

}  // namespace rotfang
