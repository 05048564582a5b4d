#pragma once

#include "engine/content/contexts.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/scene_object.hpp"

#include <memory>
#include <vector>

namespace rotfang {

class AssetLibrary;
class Scene;
class TypeRegistry;

/// Builds scene objects from their authored description:
///
///     name: Walker            # optional; the key it stands under otherwise
///     active: true
///     layer: 9
///     tag: Enemy
///     position: [0, 0, 4]
///     rotation: [0, 90, 0]    # Euler degrees
///     scale: [1, 1, 1]
///     components:
///       Damageable: {startingLife: 24}
///     children:
///       Model: {...}          # each child is described the same way, and may name a base
///
/// Every object of one build is made first; references between them are resolved last, relative to the
/// object whose component names them ("Model/Head", ".."), or from a root object of the build
/// ("/Canvas/Panel").
class ObjectBuilder {
public:
    ObjectBuilder(const TypeRegistry& types, AssetLibrary* assets);
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;
    ~ObjectBuilder();

    /// An object that belongs to no scene (a template's prototype, or a check).
    std::unique_ptr<SceneObject> BuildLoose(const Node& description, std::string name);
    /// Root objects straight into a scene: a mapping of names to descriptions.
    void BuildInto(Scene& scene, const Node& objects);
    /// The same root objects, belonging to no scene (to check a scene file without running it).
    std::vector<std::unique_ptr<SceneObject>> BuildLooseRoots(const Node& objects);

    /// Resolves every reference read so far; call once the whole build is made.
    void Finish();

private:
    class PathResolver;

    void Fill(SceneObject& object, const Node& description);
    void AddComponents(SceneObject& object, const Node& components);
    void AddChildren(SceneObject& object, const Node& children);

    const TypeRegistry& _types;
    ReadContext _context;
    std::vector<std::unique_ptr<PathResolver>> _resolvers;
    std::vector<SceneObject*> _tops;
};

}  // namespace rotfang
