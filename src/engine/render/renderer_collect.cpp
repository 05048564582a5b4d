/*
 * Turns a camera's layers into the list of draw items and the set of lights that the drawing
 * passes take. Collect drops the meshes that have been released, lets the skinned models claim the
 * renderers they can draw together, then makes one item for each renderer left over. A skin is
 * built once into groups of merged meshes and reused from frame to frame, with joints, colours and
 * glows refilled at each collection; it is rebuilt when its renderers or their meshes change, or
 * when a part that hid triangles of another no longer does so. The scratch lists are members of
 * the renderer, so a collection overwrites what the one before it left there.
 */
#include "engine/render/renderer_frame.hpp"

#include "engine/core/frame_events.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/drawn_components.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/shaders.hpp"
#include "engine/render/skinned_model.hpp"
#include "engine/render/view_culling.hpp"
#include "engine/render/world_bend.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

#include <algorithm>
#include <optional>
#include <utility>

namespace rotfang {

using namespace render_frame;

// Sets up the parts of an item that come from the material and its overrides. Order, mesh, matrix
// and bounds are left to the caller, since a part of a skin gets them from its group instead.
Renderer::DrawItem Renderer::ItemFor(MeshRenderer& renderer) {
    const MaterialPropertyBlock& globals = GlobalProperties::Values();
    const Material& material = renderer.DrawnMaterial();
    const MaterialPropertyBlock& block = renderer.PropertyBlock();
    DrawItem item;
    item.renderer = &renderer;
    item.queue = material.RenderQueue();
    item.transparent = material.Transparent() || item.queue >= Material::TransparentQueue;
    item.unlit = material.Unlit();
    item.unit = material.Unit();
    item.shadowCatcher = material.ShadowCatcher();
    // Must come before the shadow flag below: a shadow catcher counts as transparent, and so casts
    // no shadow itself.
    item.transparent = item.transparent || item.shadowCatcher;
    item.castsShadow = renderer.CastsShadow() && !item.transparent;
    item.shininess = material.Shininess();
    item.outline = renderer.OutlineWidth();
    item.color = renderer.MainColor();
    // The renderer's own block decides when it mentions the keyword, even to switch it off: a
    // block saying false beats a material and a global that both say true. Without a word from the
    // block, either of those two is enough.
    const bool emissive =
        block.Keyword(EmissionKeyword)
            .value_or(material.IsKeywordEnabled(EmissionKeyword) || globals.Keyword(EmissionKeyword).value_or(false));
    // The renderer's block, then the material's own value, then the global one, then the authored one.
    item.emission = Color::Black;
    if (emissive) {
        std::optional<Color> emission = block.GetColor(EmissionName);
        emission = emission ? emission : material.Properties().GetColor(EmissionName);
        emission = emission ? emission : globals.GetColor(EmissionName);
        item.emission = emission.value_or(material.EmissionColor());
    }
    return item;
}

namespace {

/// Whether a part can draw through a skin at all: opaque, with no overrides of its own but its colour,
/// which the skin takes joint by joint (so that a hit flash keeps the body in one draw).
bool Skinnable(const MeshRenderer& renderer, const Color& color, bool transparent) {
    // An override of anything besides the main colour, a glow for example, keeps the part out of
    // the skin, and so does a colour with alpha 0.5, because a group is drawn opaque.
    const MaterialPropertyBlock& block = renderer.PropertyBlock();
    return !transparent && color.a >= 1 && (block.IsEmpty() || block.HoldsOnly(MainColorName));
}

}  // namespace

// Colour, glow, ink width and shadow casting are not compared, since the merged mesh carries those
// part by part. BuildSkin uses this to choose a group and CollectSkin to see whether the part
// still fits it.
bool Renderer::SameGroup(const SkinnedModel::Part& part, const DrawItem& item) {
    return part.queue == item.queue && part.unit == item.unit && part.unlit == item.unlit &&
           part.shininess == item.shininess;
}

// Works in three passes that depend on each other: parts are sorted into groups and given joints,
// then covers are found among the finished list, then the meshes are merged without the hidden
// triangles.
void Renderer::BuildSkin(SkinnedModel& skin, const std::vector<MeshRenderer*>& renderers) {
    FrameEvents::Note(FrameEvents::Kind::SkinBuilt, skin.GetSceneObject().Name());
    skin.Clear();
    std::vector<SkinnedModel::Part>& parts = skin.Parts();
    std::vector<SkinnedModel::Group>& groups = skin.Groups();
    // The group still taking parts for each way of drawing: parts of the same material, or of copies of it
    // with other colours, share one.
    std::vector<int> open;
    for (MeshRenderer* renderer : renderers) {
        // Even a renderer that cannot be skinned gets an entry, because CollectSkins compares this
        // list with the renderers one for one. Its group stays below zero, which the later passes
        // skip.
        SkinnedModel::Part& part = parts.emplace_back();
        part.renderer = renderer;
        part.meshId = renderer->Mesh().id;
        const DrawItem item = ItemFor(*renderer);
        if (renderer->Mesh().data.indices.empty() || !Skinnable(*renderer, item.color, item.transparent)) {
            continue;
        }
        part.queue = item.queue;
        part.unit = item.unit;
        part.unlit = item.unlit;
        part.shininess = item.shininess;
        part.color = item.color;
        part.emission = item.emission;
        part.outline = item.outline;
        part.castsShadow = item.castsShadow;
        part.bounds = renderer->Mesh().data.GetBounds();
        // A group that has used up its joints stops matching, so the next part of the same look
        // opens a second group. Indices are kept rather than references, as adding a group can
        // move the others.
        auto found = std::ranges::find_if(open, [&](int index) {
            const SkinnedModel::Group& group = groups[static_cast<std::size_t>(index)];
            return group.jointCount < shaders::MaxJoints && SameGroup(group.look, item);
        });
        if (found == open.end()) {
            SkinnedModel::Group& made = groups.emplace_back();
            made.id = SkinnedModel::NextId();
            made.look = part;
            open.push_back(static_cast<int>(groups.size() - 1));
            found = open.end() - 1;
        }
        SkinnedModel::Group& group = groups[static_cast<std::size_t>(*found)];
        part.group = *found;
        part.joint = group.jointCount++;
    }
    // Has to wait until the loop above is done: a cover is stored by its index in the list, and
    // must itself belong to a group.
    if (skin.LeavesOutHidden()) {
        FindCovers(parts);
    }
    for (SkinnedModel::Part& part : parts) {
        if (part.group < 0) {
            continue;
        }
        const MeshData& data = part.renderer->Mesh().data;
        std::vector<ConvexCover> covers;
        covers.reserve(part.coveredBy.size());
        for (const SkinnedModel::Part::Cover& cover : part.coveredBy) {
            covers.push_back({&parts[cover.part].renderer->Mesh().data, cover.relative});
        }
        SkinnedModel::Group& group = groups[static_cast<std::size_t>(part.group)];
        // The joint number and the shadow flag go in with the part's corners, as do its linear
        // colour and its glow, with the ink width in the glow's fourth place. That is how one draw
        // can hold parts that differ in these.
        group.mesh.Append(covers.empty() ? data : WithoutCoveredTriangles(data, covers, part.outline),
                          {static_cast<float>(part.joint), part.castsShadow ? 1.0f : 0.0f}, Linear(part.color),
                          Vec4(Linear(part.emission), part.outline));
    }
}

void Renderer::FindCovers(std::vector<SkinnedModel::Part>& parts) {
    for (SkinnedModel::Part& part : parts) {
        if (part.group < 0) {
            continue;
        }
        const SceneObject& object = part.renderer->GetSceneObject();
        const Mat4 world = part.renderer->GetTransform().LocalToWorld();
        for (std::size_t other = 0; other < parts.size(); ++other) {
            // A part that casts a shadow may not be covered by one that casts none, or the
            // triangles taken out would be missing from the shadow map with nothing there in their
            // place.
            const SkinnedModel::Part& cover = parts[other];
            // A sibling moves with the part unless it is moved on its own, which the frames watch for.
            if (&cover == &part || cover.group < 0 || !cover.renderer->Mesh().convex ||
                cover.renderer->GetSceneObject().Parent() != object.Parent() ||
                (part.castsShadow && !cover.castsShadow)) {
                continue;
            }
            // Takes points from the part's space into the cover's. With the part at x = 3 and the
            // cover at x = 1, both unturned and unscaled, it shifts by +2; CoversHold later
            // multiplies it back, 1 + 2 = 3, to see whether the two still sit together.
            const Mat4 relative = glm::inverse(cover.renderer->GetTransform().LocalToWorld()) * world;
            // Most siblings do not even meet.
            const Bounds reach = WorldBounds(part.bounds, relative);
            const Bounds& solid = cover.bounds;
            if (glm::any(glm::lessThan(reach.Max(), solid.Min())) ||
                glm::any(glm::greaterThan(reach.Min(), solid.Max()))) {
                continue;
            }
            // Tried alone, the sibling is recorded when it removes at least one triangle. Siblings
            // that hide nothing stay off the list, so they can move freely without forcing a
            // rebuild.
            const std::vector<ConvexCover> one{{&cover.renderer->Mesh().data, relative}};
            if (WithoutCoveredTriangles(part.renderer->Mesh().data, one, part.outline).indices.size() <
                part.renderer->Mesh().data.indices.size()) {
                part.coveredBy.push_back({other, relative});
            }
        }
    }
}

void Renderer::CollectSkins(std::uint32_t cullingMask, std::vector<DrawItem>& items, Claims& claimed) {
    const DrawnComponents::Scope drawn;
    std::vector<MeshRenderer*>& renderers = _skinParts;
    for (SkinnedModel* skin : drawn.Of<SkinnedModel>()) {
        skin->GetSceneObject().GetComponentsInChildren(renderers, true);
        const std::vector<SkinnedModel::Part>& built = skin->Parts();
        const bool same =
            std::ranges::equal(renderers, built, [](MeshRenderer* renderer, const SkinnedModel::Part& part) {
                // The stored pointer is compared but not followed, so it may belong to a renderer
                // that is gone. An added, removed or reordered renderer, or a swapped mesh, makes
                // the lists differ.
                return renderer == part.renderer && renderer->Mesh().id == part.meshId;
            });
        if (!same || built.empty()) {
            BuildSkin(*skin, renderers);
        }
        // A failed attempt has added no items and no claims, so the skin can be built and
        // collected again in the same frame.
        if (!CollectSkin(*skin, cullingMask, items, claimed)) {
            // A part that hid another's triangles moved apart from it or went: from now on the skin keeps them.
            skin->KeepEveryTriangle();
            BuildSkin(*skin, renderers);
            CollectSkin(*skin, cullingMask, items, claimed);
        }
    }
}

// Gathers into scratch lists first and commits at the end, once the covers are known to hold.
// Items point into the skin's groups, so those must stay in place until the items have been drawn.
bool Renderer::CollectSkin(SkinnedModel& skin, std::uint32_t cullingMask, std::vector<DrawItem>& items,
                           Claims& claimed) {
    std::vector<SkinnedModel::Group>& groups = skin.Groups();
    std::vector<DrawItem>& groupItems = _groupItems;
    groupItems.assign(groups.size(), DrawItem{});
    std::vector<char>& drawn = _groupDrawn;
    drawn.assign(groups.size(), 0);
    std::vector<const MeshRenderer*>& claiming = _claiming;
    claiming.clear();
    std::vector<std::optional<Mat4>>& models = _partModels;
    models.assign(skin.Parts().size(), std::nullopt);
    WorldMatrices& worlds = *_worlds;
    worlds.Clear();
    for (SkinnedModel::Group& group : groups) {
        // The merged mesh contains the triangles of parts that are hidden or drawn on their own
        // this frame, so every joint starts squashed and a part that draws here replaces its own.
        // Zero colours and glows mean that the built ones stand; a fourth value of 1 marks an
        // override.
        group.joints.fill(Squashed());
        group.colors.fill(Vec4{0});
        group.glows.fill(Vec4{0});
        group.casters.clear();
    }
    for (const SkinnedModel::Part& part : skin.Parts()) {
        MeshRenderer& renderer = *part.renderer;
        // Layer 3, for example, is tested against bit 8 of the mask.
        if (part.group < 0 || claimed.Contains(&renderer) || !renderer.IsActiveAndEnabled() ||
            (cullingMask & (1u << renderer.GetSceneObject().Layer())) == 0) {
            continue;
        }
        const DrawItem item = ItemFor(renderer);
        // A part that now draws in another way, or with another ink or shadow, draws on its own until it
        // is as it was; its colour and its glow the joint carries.
        if (!SameGroup(part, item) || item.outline != part.outline || item.castsShadow != part.castsShadow ||
            !Skinnable(renderer, item.color, item.transparent)) {
            continue;
        }
        claiming.push_back(&renderer);
        const auto index = static_cast<std::size_t>(part.group);
        const auto joint = static_cast<std::size_t>(part.joint);
        SkinnedModel::Group& group = groups[index];
        const Mat4 model = worlds.Of(renderer.GetTransform());
        // The index comes from the part's address within the list, so the loop must go by
        // reference; a copy would give a meaningless one. Entries left empty tell CoversHold that
        // the part is not drawn through the skin.
        models[static_cast<std::size_t>(&part - skin.Parts().data())] = model;
        group.joints[joint] = model;
        if (item.color != part.color) {
            group.colors[joint] = Vec4(Linear(item.color), 1);
        }
        if (item.emission != part.emission) {
            group.glows[joint] = Vec4(Linear(item.emission), 1);
        }
        const Bounds bounds = WorldBounds(part.bounds, model);
        if (item.castsShadow) {
            group.casters.push_back(bounds);
        }
        DrawItem& groupItem = groupItems[index];
        // The first part drawn supplies the settings its whole group shares, and the group's mesh
        // is uploaded once. No single renderer stands behind the item, so that pointer is cleared.
        if (drawn[index] == 0) {
            groupItem = item;
            groupItem.renderer = nullptr;
            groupItem.skin = &group;
            groupItem.mesh = &Upload(group);
            groupItem.model = worlds.Of(skin.GetTransform());
            groupItem.bounds = bounds;
            drawn[index] = 1;
        } else {
            // Later parts widen the item to suit them all: ink widths of 0.02 and 0.05 give 0.05,
            // and one caster makes the group cast.
            groupItem.bounds.Encapsulate(bounds);
            groupItem.castsShadow = groupItem.castsShadow || item.castsShadow;
            groupItem.outline = std::max(groupItem.outline, item.outline);
        }
    }
    // Comes before claims and items are handed over, so that returning false leaves both as they
    // were.
    if (!CoversHold(skin.Parts(), models)) {
        return false;
    }
    for (const MeshRenderer* renderer : claiming) {
        claimed.Insert(renderer);
    }
    for (std::size_t index = 0; index < groups.size(); ++index) {
        if (drawn[index] != 0) {
            groupItems[index].order = items.size();
            items.push_back(groupItems[index]);
        }
    }
    return true;
}

bool Renderer::CoversHold(const std::vector<SkinnedModel::Part>& parts,
                          const std::vector<std::optional<Mat4>>& models) {
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const std::optional<Mat4>& drawn = models[index];
        if (!drawn.has_value()) {
            continue;
        }
        const Mat4& model = drawn.value();
        // Far from the origin a float holds fewer places after the point.
        const float tolerance = 1e-4f + 1e-5f * glm::length(Vec3(model[3]));
        for (const SkinnedModel::Part::Cover& cover : parts[index].coveredBy) {
            const std::optional<Mat4>& around = models[cover.part];
            // The cover is hidden, on another layer or drawn on its own, so the gap in this part's
            // mesh could show.
            if (!around.has_value()) {
                return false;
            }
            const Mat4 expected = around.value() * cover.relative;
            for (int column = 0; column < 4; ++column) {
                for (int row = 0; row < 4; ++row) {
                    if (std::abs(expected[column][row] - model[column][row]) > tolerance) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

void Renderer::Collect(std::uint32_t cullingMask, std::vector<DrawItem>& items) {
    // Freed before anything is collected, because items hold plain pointers to the uploaded
    // meshes.
    for (const std::uint64_t id : SkinnedModel::TakeReleased()) {
        _skinMeshes.erase(id);
    }
    for (const std::uint64_t id : SharedMesh::TakeReleased()) {
        _meshes.erase(id);
    }
    items.clear();
    Claims& claimed = *_claimed;
    claimed.Clear();
    // Skins go first, so that the loop below can pass over the renderers they claimed.
    CollectSkins(cullingMask, items, claimed);
    const DrawnComponents::Scope drawn;
    for (MeshRenderer* renderer : drawn.Of<MeshRenderer>()) {
        if ((cullingMask & (1u << renderer->GetSceneObject().Layer())) == 0 || claimed.Contains(renderer)) {
            continue;
        }
        const SharedMesh& mesh = renderer->Mesh();
        if (mesh.data.indices.empty()) {
            continue;
        }
        DrawItem item = ItemFor(*renderer);
        // The item's place in the list as collected, taken before it is added.
        item.order = items.size();
        item.mesh = &Upload(mesh);
        item.model = renderer->GetTransform().LocalToWorld();
        item.bounds = WorldBounds(item.mesh->GetBounds(), item.model);
        items.push_back(item);
    }
}

Renderer::FrameLights Renderer::CollectLights(const Mat4& viewProjection) {
    FrameLights lights;
    std::vector<Light*>& lamps = _lamps;
    lamps.clear();
    const DrawnComponents::Scope drawn;
    for (Light* light : drawn.Of<Light>()) {
        if (light->Kind() == LightKind::Sun) {
            // The first sun found is used and further ones are ignored.
            if (!lights.hasSun) {
                lights.hasSun = true;
                lights.sunForward = glm::normalize(light->GetTransform().Forward());
                lights.sunColor = Linear(light->GetColor()) * light->Intensity();
            }
        } else if (!OutsideView(Bounds{light->GetTransform().Position(), Vec3{light->Range()}}, viewProjection,
                                WorldBend::Origin(), WorldBend::Strength())) {
            lamps.push_back(light);
        }
    }
    // A frame lights a few lamps. Where more reach the view, those that reach farthest light most of it, and a
    // gun's flash, the briefest and nearest, gives way: the room's own lamps no longer go dark while the side
    // shoots. Of lamps that reach as far, the first found (an insertion sort: a frame has a few lamps, and the
    // standard stable sort's buffer helper is deprecated in this standard library).
    for (std::size_t i = 1; i < lamps.size(); ++i) {
        // The strict comparison keeps equals in the order found: ranges 4, 9, 9, 6 become 9, 9, 6,
        // 4, with the two nines not swapped.
        for (std::size_t j = i; j > 0 && lamps[j - 1]->Range() < lamps[j]->Range(); --j) {
            std::swap(lamps[j - 1], lamps[j]);
        }
    }
    for (Light* light : lamps) {
        if (lights.pointCount == MaxPointLights) {
            break;
        }
        const auto index = static_cast<std::size_t>(lights.pointCount++);
        // The range travels in the fourth place, held to at least 0.001 so that a lamp of zero
        // range does not hand the program a zero.
        lights.pointPositions[index] = Vec4(light->GetTransform().Position(), std::max(light->Range(), 1e-3f));
        lights.pointColors[index] = Linear(light->GetColor()) * light->Intensity();
    }
    return lights;
}

}  // namespace rotfang
