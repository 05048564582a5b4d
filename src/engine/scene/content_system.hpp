#pragma once

#include "engine/content/asset_library.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/instantiate.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rotfang {

/// An authored scene: its root objects, described as templates are.
class SceneAsset : public Object {
public:
    static void Describe(Fields<SceneAsset>& fields);
    const Node& Objects() const { return _objects; }

private:
    Node _objects;
};

/// The scenes of the game in build order: the first is loaded at start, and the rest are loaded by
/// their index. An empty entry keeps the index of a scene still to come.
class BuildList : public Object {
public:
    static void Describe(Fields<BuildList>& fields);
    const std::vector<std::string>& Scenes() const { return _scenes; }

private:
    std::vector<std::string> _scenes;
};

/// The game's authored content as the running engine sees it: the registry of authored type names,
/// the assets under the assets folder, and scene loading from scene files.
class ContentSystem : public EngineSystem {
public:
    explicit ContentSystem(std::filesystem::path root);

    static ContentSystem& Current();

    TypeRegistry& Types() { return _types; }
    AssetLibrary& Assets() { return *_assets; }

    template <typename T>
    T& Load(std::string_view path) {
        return _assets->Load<T>(path);
    }

    /// A copy of the template at that path.
    SceneObject& Instantiate(std::string_view templatePath, const Placement& placement = {});

    /// Builds the prototype of every template read so far, and of those that building them reads, so that
    /// no copy made later waits on its file. Gives the prototypes built.
    std::vector<const SceneObject*> BuildReadTemplates();

    /// Reads the build list at that path and lets the scene manager load its scenes by index.
    void UseBuildList(SceneManager& scenes, std::string_view path = "Build");

    /// A check over the whole library, for rules that no single asset can see (ids shared by two assets,
    /// say). It runs after every asset has been loaded and returns its faults.
    using LibraryCheck = std::function<std::vector<ContentError>(AssetLibrary&)>;
    void AddLibraryCheck(LibraryCheck check) { _libraryChecks.push_back(std::move(check)); }

    /// Loads every asset, builds every template and scene without running them, runs the library
    /// checks, and gives every fault.
    std::vector<ContentError> Check();

private:
    TypeRegistry _types;
    std::unique_ptr<AssetLibrary> _assets;
    std::vector<LibraryCheck> _libraryChecks;
};

}  // namespace rotfang
