#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class SceneObject;

/// Marks an object whose renderers (its children's too) never move, change, hide or go while the room
/// around it stands: walls, hedges, crates that block. Once the room is built, `MergeStaticBatches` draws
/// them with the other marked things of their look near them in one call:
///
///     components: {StaticBatch: {}}
///
/// Doors that open, props that break, are pushed or switched by a room's script stay unmarked.
class StaticBatch : public Component {
public:
    static void Describe(Fields<StaticBatch>& fields);
};

/// Merges every mesh renderer under an object that stands still into one renderer for each look (material,
/// colour, outline, shadow, layer and lying flat alike), placed on new children of the object; the originals
/// are switched off. Triangles stay the same, but each look draws in one call. Renderers that may still
/// change (with their own material or a property block) or that blend stay apart. Gives the number of
/// merged renderers.
int MergeStatic(SceneObject& root);

/// Merges the renderers under the objects marked `StaticBatch` beneath `root` as `MergeStatic` does, in
/// batches of a square of floor each, so that what lies off screen is still left out. The merged meshes
/// are children of `root` and go with it. Gives the number of merged renderers.
int MergeStaticBatches(SceneObject& root);

}  // namespace rotfang
