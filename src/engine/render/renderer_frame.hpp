#pragma once

// What the renderer's own files share: the items and lights of one frame, and small helpers.

#include "engine/render/mesh_renderer.hpp"
#include "engine/render/post_effects.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/skinned_model.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/draw_list.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace rotfang {

class TextureCache;

namespace render_frame {

inline constexpr int MaxPointLights = 4;
/// Fitted to the casters the camera sees, 512 texels hold a room as sharply as 1024 held all of it.
inline constexpr int ShadowMapSize = 512;
/// The software renderer draws none of a scene until it is handed over (a flush, or another picture bound),
/// and it sets up and bins every triangle on the game's thread. Handed on in parts of about this many corners
/// (eight or nine a frame in the busiest room), the first parts are drawn while the rest is set up: the
/// rooms' frames were an eighth to a quarter shorter, the same picture. Parts of a few draws each gained little.
inline constexpr std::size_t HandOnEvery = 6000;
/// The faint highlight of a shiny surface, as a share of the sun.
inline constexpr float UnitSpecular = 0.018f;
inline constexpr float PropSpecular = 0.004f;
inline constexpr std::string_view EmissionKeyword = "_EMISSION";
inline constexpr std::string_view EmissionName = "_EmissionColor";
inline constexpr std::string_view MainColorName = "_MainColor";
inline const Color Ink = Color::FromHex("#1A1433").value_or(Color::Black);
inline const Color BlobColor = Color::FromHex("#120C30").value_or(Color::Black);
/// The bars beside the game's picture in a window of another shape.
inline const Color BarColor = Ink;

inline Vec3 Linear(Color color) {
    return glm::pow(Vec3{color.r, color.g, color.b}, Vec3{2.2f});
}

/// The loaded scenes and the scene kept across loads.
inline std::vector<Scene*> DrawnScenes() {
    SceneManager& scenes = Application::Current().Scenes();
    std::vector<Scene*> drawn = scenes.LoadedScenes();
    Scene* kept = &scenes.KeptScene();
    if (std::ranges::find(drawn, kept) == drawn.end()) {
        drawn.push_back(kept);
    }
    return drawn;
}

template <typename T>
std::vector<T*> ActiveComponents() {
    std::vector<T*> found;
    for (Scene* scene : DrawnScenes()) {
        for (T* component : scene->FindAll<T>()) {
            if (component->IsActiveAndEnabled()) {
                found.push_back(component);
            }
        }
    }
    return found;
}

/// The world box around a mesh's box moved by a matrix.
inline Bounds WorldBounds(const Bounds& local, const Mat4& model) {
    Bounds world{Vec3(model * Vec4(local.center, 1)), Vec3{0}};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        world.Encapsulate(Vec3(model * Vec4(local.center + local.extents * sign, 1)));
    }
    return world;
}

/// A square of side 1 on the floor, facing up.
inline MeshData FloorQuad() {
    MeshData quad;
    quad.positions = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
    quad.normals.assign(4, axis::Up);
    quad.outlineNormals.assign(4, axis::Up);
    quad.indices = {0, 2, 1, 0, 3, 2};
    return quad;
}

/// Whether a box lies flat like a floor, a lawn or a path: far wider and deeper than it is high.
inline bool IsGround(const Bounds& bounds) {
    constexpr float Flatness = 8;
    return bounds.extents.y * Flatness < std::min(bounds.extents.x, bounds.extents.z);
}

/// Ground that lies at the floor's height: it has nothing below it to shade, so it stays out of the shadow
/// map, which it would otherwise cover whole.
inline bool OnTheFloor(const Bounds& bounds) {
    constexpr float FloorHeight = 0.2f;
    return IsGround(bounds) && bounds.Max().y <= FloorHeight;
}

/// Whether a box lies wholly beside the shadow map's square (seen from the sun), where nothing shades it.
inline bool BesideShadowMap(const Bounds& bounds, const Mat4& shadowViewProjection) {
    Vec2 lowest{std::numeric_limits<float>::max()};
    Vec2 highest{std::numeric_limits<float>::lowest()};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        const Vec2 place{shadowViewProjection * Vec4(bounds.center + bounds.extents * sign, 1)};
        lowest = glm::min(lowest, place);
        highest = glm::max(highest, place);
    }
    return highest.x < -1 || lowest.x > 1 || highest.y < -1 || lowest.y > 1;
}

/// A joint matrix that squashes a part to one point, so that its triangles draw nothing.
inline Mat4 Squashed() {
    Mat4 squashed{0};
    squashed[3][3] = 1;
    return squashed;
}

}  // namespace render_frame

struct Renderer::FrameEnd {
    /// Whether a frame's scene is drawn and its end not yet.
    bool open = false;
    /// Whether a camera drew the game's picture, and whether into the scene's own picture.
    bool drewPicture = false;
    bool ownScene = false;
    /// Whether the pass that reads the scene is drawn once to warm it (`WarmPrograms`).
    bool warming = false;
    PostSettings post;
    /// The interface as it was laid out in the frame (the interface's own list, or a copy of it kept to the
    /// next frame), its screen and pictures, and the frame's view of the world for its canvases.
    const UiDrawList* interface = nullptr;
    UiDrawList kept;
    Vec2 screenPixels{0};
    const TextureCache* textures = nullptr;
    /// Whether its pictures were brought in line with the cache when the frame was drawn.
    bool synced = false;
    std::optional<Mat4> worldViewProjection;
};

struct Renderer::DrawItem {
    MeshRenderer* renderer = nullptr;
    const GpuMesh* mesh = nullptr;
    /// The skin it draws through, with its joints; null for a single part.
    const SkinnedModel::Group* skin = nullptr;
    Mat4 model{1};
    Bounds bounds;
    int queue = Material::OpaqueQueue;
    bool transparent = false;
    bool unlit = false;
    bool unit = false;
    bool shadowCatcher = false;
    bool castsShadow = true;
    /// Flat and opaque: drawn after the opaque things that stand on it.
    bool ground = false;
    float shininess = 36;
    float outline = 0;
    Color color;
    Color emission;
    float distance = 0;
    /// The lamps that reach it, as bits, and the surface program it draws with, by its place among the
    /// surface programs (each kind's for single parts, then its own for skins); worked out as the pass begins.
    unsigned reaching = 0;
    int program = 0;
    std::size_t order = 0;
};

/// The world matrices of the objects under one root, each worked out once from its parent's, where each
/// part of a skin worked out the whole chain of its parents again. Asked for depth first (as the parts of a
/// skin come), the parents of an object are found at the end of the chain kept. The matrices are those of
/// `Transform::LocalToWorld` to the bit: the same products in the same order.
class Renderer::WorldMatrices {
public:
    void Clear() { _chain.clear(); }

    Mat4 Of(const Transform& transform) {
        const Mat4 local = glm::translate(Mat4(1), transform.LocalPosition()) *
                           glm::mat4_cast(transform.LocalRotation()) * glm::scale(Mat4(1), transform.LocalScale());
        const Transform* parent = transform.Parent();
        if (parent == nullptr) {
            _chain.clear();
            _chain.emplace_back(&transform, local);
            return local;
        }
        auto found = std::ranges::find(_chain, parent, &std::pair<const Transform*, Mat4>::first);
        Mat4 world{1};
        if (found != _chain.end()) {
            _chain.erase(found + 1, _chain.end());
            world = found->second * local;
        } else {
            world = Of(*parent) * local;
        }
        _chain.emplace_back(&transform, world);
        return world;
    }

private:
    std::vector<std::pair<const Transform*, Mat4>> _chain;
};

/// The renderers that a skin draws this frame, so that they are not drawn again on their own: a set of
/// pointers emptied each frame without freeing, where a set of nodes allocated one for each part.
class Renderer::Claims {
public:
    void Clear() {
        std::ranges::fill(_slots, nullptr);
        _used = 0;
    }

    bool Contains(const MeshRenderer* renderer) const { return _slots[SlotOf(_slots, renderer)] != nullptr; }

    void Insert(const MeshRenderer* renderer) {
        if ((_used + 1) * 2 > _slots.size()) {
            std::vector<const MeshRenderer*> kept(_slots.size() * 2, nullptr);
            std::swap(kept, _slots);
            for (const MeshRenderer* claimed : kept) {
                if (claimed != nullptr) {
                    _slots[SlotOf(_slots, claimed)] = claimed;
                }
            }
        }
        const MeshRenderer*& slot = _slots[SlotOf(_slots, renderer)];
        if (slot == nullptr) {
            slot = renderer;
            _used++;
        }
    }

private:
    static constexpr std::size_t FirstSlots = 1024;

    /// The renderer's slot, or the empty one where it would go.
    static std::size_t SlotOf(const std::vector<const MeshRenderer*>& slots, const MeshRenderer* renderer) {
        constexpr std::uint64_t Spread = 0x9E3779B97F4A7C15ull;
        const std::size_t mask = slots.size() - 1;
        std::size_t index =
            static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(renderer) >> 4) * Spread >> 32) & mask;
        while (slots[index] != nullptr && slots[index] != renderer) {
            index = (index + 1) & mask;
        }
        return index;
    }

    std::vector<const MeshRenderer*> _slots = std::vector<const MeshRenderer*>(FirstSlots, nullptr);
    std::size_t _used = 0;
};

struct Renderer::FrameLights {
    bool hasSun = false;
    Vec3 sunForward{0, -1, 0};
    Vec3 sunColor{0};
    int pointCount = 0;
    std::array<Vec4, render_frame::MaxPointLights> pointPositions{};
    std::array<Vec3, render_frame::MaxPointLights> pointColors{};

    /// The point lights whose reach meets the box, one bit each: the rest are left out of its draw, so that
    /// its pixels don't work out a light that cannot reach them.
    unsigned Reaching(const Bounds& bounds) const {
        unsigned reaching = 0;
        for (int i = 0; i < pointCount; ++i) {
            const Vec4 light = pointPositions[static_cast<std::size_t>(i)];
            const Vec3 place{light};
            if (glm::length(bounds.ClosestPoint(place) - place) < light.w) {
                reaching |= 1u << static_cast<unsigned>(i);
            }
        }
        return reaching;
    }
};

}  // namespace rotfang
