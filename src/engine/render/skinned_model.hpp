#pragma once

#include "engine/content/fields.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/shaders.hpp"
#include "engine/scene/component.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace rotfang {

class Material;
class MeshRenderer;

/// Draws the mesh renderers under a model's root in one call for each material, each part moved by its own
/// object's matrix (its joint), so that an animated body costs a draw, not one for every part:
///
///     components: {SkinnedModel: {}}
///
/// The renderer builds the skin the first time it draws the model, and again when parts come or go or
/// change their shape. Parts that draw alike share a group: lit or unlit, of a unit or not, equally shiny
/// (copies of a material with other colours included). A part's colour and glow may change while it stays in
/// the skin (a hit flash sets a property block of its colour); a part that is blended, has other overrides,
/// or now draws in another way or with other ink or shadow than when the skin was built draws on its own,
/// as does every part when the component is switched off.
class SkinnedModel : public Component {
public:
    static void Describe(Fields<SkinnedModel>& fields);

    ~SkinnedModel() override;

    /// A part as the skin holds it: what it looked like when built, and where its triangles went.
    struct Part {
        MeshRenderer* renderer = nullptr;
        std::uint64_t meshId = 0;
        /// -1 for a part that draws on its own.
        int group = -1;
        int joint = 0;
        /// How the part is drawn, which its group shares.
        int queue = 0;
        bool unit = false;
        bool unlit = false;
        float shininess = 0;
        /// Its mesh's own box.
        Bounds bounds;
        Color color;
        Color emission;
        float outline = 0;
        bool castsShadow = true;
        /// Solid siblings that hide some of its triangles, left out of the skin, with the matrix from this
        /// part's place to each when the skin was built. Should one move apart from it or stop drawing
        /// through the skin, the skin is built again with every triangle.
        struct Cover {
            std::size_t part = 0;
            Mat4 relative{1};
        };
        std::vector<Cover> coveredBy;
    };

    /// The parts of one material, up to `shaders::MaxJoints` of them, in one mesh.
    struct Group {
        SkinMeshData mesh;
        std::uint64_t id = 0;
        int jointCount = 0;
        /// The first part, whose way of drawing the others share.
        Part look;
        /// This frame's matrices; parts not drawn through the skin are squashed to a point.
        std::array<Mat4, shaders::MaxJoints> joints{};
        /// This frame's colours and glows of the parts whose own differ from those built in, in linear light
        /// with 1 in w (else 0).
        std::array<Vec4, shaders::MaxJoints> colors{};
        std::array<Vec4, shaders::MaxJoints> glows{};
        /// This frame's world boxes of the parts drawn through it that cast a shadow, one by one, so that
        /// the shadow map is fitted as closely as to the parts alone.
        std::vector<Bounds> casters;
    };

    std::vector<Part>& Parts() { return _parts; }
    /// Whether the skin leaves out the parts' triangles that other parts hide: until a cover moves or goes.
    bool LeavesOutHidden() const { return _leaveOutHidden; }
    void KeepEveryTriangle() { _leaveOutHidden = false; }
    std::vector<Group>& Groups() { return _groups; }
    /// Forgets the built skin; its meshes are released from the graphics card at the next frame.
    void Clear();
    /// The ids of skin meshes no longer in use, taken by the renderer to free them.
    static std::vector<std::uint64_t> TakeReleased();
    static std::uint64_t NextId();

private:
    std::vector<Part> _parts;
    std::vector<Group> _groups;
    bool _leaveOutHidden = true;
};

}  // namespace rotfang
