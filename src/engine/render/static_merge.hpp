#pragma once

namespace rotfang {

class SceneObject;

/// Merges every mesh renderer under an object that stands still into one renderer for each look (material,
/// colour, outline and shadow alike), placed on new children of the object; the originals are switched
/// off. Triangles stay the same, but each look draws in one call. Gives the number of merged renderers.
int MergeStatic(SceneObject& root);

}  // namespace rotfang
