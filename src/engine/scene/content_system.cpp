/*
 * Connects authored assets to running scene objects. The constructor makes the asset library
 * around the type registry and then fills the registry, so the names are filed before anything is
 * loaded through this system. Later calls load assets through the library and build them only when
 * a copy, a prototype or a scene asks for it. Scene loading by index is handed to the scene
 * manager as a callback, while the check walks the whole library and gathers faults instead of
 * stopping at the first.
 */
#include "engine/scene/content_system.hpp"

#include "engine/content/content_check.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/engine_types.hpp"
#include "engine/scene/object_builder.hpp"
#include "engine/scene/template.hpp"

namespace rotfang {

void SceneAsset::Describe(Fields<SceneAsset>& fields) {
    fields.Add("objects", &SceneAsset::_objects);
}

void BuildList::Describe(Fields<BuildList>& fields) {
    fields.Required("scenes", &BuildList::_scenes);
}

// The library is given a reference to `_types` here, which works because `_types` is declared
// before `_assets`: it is made first and destroyed last.
ContentSystem::ContentSystem(std::filesystem::path root)
    : _assets(std::make_unique<AssetLibrary>(std::move(root), _types)) {
    _types.Register<Template>("Template");
    _types.Register<SceneAsset>("Scene");
    _types.Register<BuildList>("BuildList");
    _assets->SetDefaultType("Template");
    RegisterEngineTypes(_types);

    // Scene files may hold colliders and bodies, which do nothing without a world to be in. The world is
    // added here, before this system takes its place, so that any program with content has one.
    if (Application::Exists() && !Physics::Exists()) {
        Application::Current().AddSystem<Physics>();
    }
}

ContentSystem& ContentSystem::Current() {
    ContentSystem* system = Application::Current().FindSystem<ContentSystem>();
    if (system == nullptr) {
        throw std::logic_error("The application has no content");
    }
    return *system;
}

std::vector<const SceneObject*> ContentSystem::BuildReadTemplates() {
    std::vector<const SceneObject*> built;
    // Building a prototype reads the assets it names, templates among them; those are built in turn.
    std::size_t seen = 0;
    // Passes repeat until one leaves the count as it was. If the count is 3 and building raises it
    // to 5, a second pass looks for templates among the newcomers; if it is still 5 after that,
    // the loop ends. With a count of 0 no pass runs.
    while (seen != _assets->BuiltCount()) {
        seen = _assets->BuiltCount();
        for (Template* asset : _assets->Loaded<Template>()) {
            if (!asset->IsBuilt()) {
                built.push_back(&asset->Prototype(*_assets));
            }
        }
    }
    return built;
}

SceneObject& ContentSystem::Instantiate(std::string_view templatePath, const Placement& placement) {
    return _assets->Load<Template>(templatePath).Instantiate(*_assets, placement);
}

void ContentSystem::UseBuildList(SceneManager& scenes, std::string_view path) {
    const BuildList& list = _assets->Load<BuildList>(path);
    // The names and the mark are copied into the callback, so it doesn't lean on `list`. `this` is
    // only a pointer, so the callback may run only while this system exists.
    scenes.SetBuildList(list.Scenes(), [this, names = list.Scenes(), mark = _assets->Document(path).GetMark()](
                                           int index, Scene& scene) {
        // `at` throws `std::out_of_range` for an index past the list, and for a negative one too,
        // since the cast turns it into a huge number.
        const std::string& name = names.at(static_cast<size_t>(index));
        if (name.empty()) {
            throw ContentError(mark, fmt::format("the build has no scene at index {} yet", index));
        }
        const SceneAsset& asset = _assets->Load<SceneAsset>(name);
        ObjectBuilder builder(_types, _assets.get());
        builder.BuildInto(scene, asset.Objects());
        builder.Finish();
    });
}

std::vector<ContentError> ContentSystem::Check() {
    std::vector<ContentError> errors = CheckAssets(*_assets);
    for (const std::string& path : _assets->AllPaths()) {
        try {
            Object& asset = _assets->LoadObject(path);
            if (auto* objectTemplate = dynamic_cast<Template*>(&asset)) {
                objectTemplate->Prototype(*_assets);
            } else if (auto* scene = dynamic_cast<SceneAsset*>(&asset)) {
                ObjectBuilder builder(_types, _assets.get());
                // The roots belong to no scene; holding them in a local keeps them until `Finish`
                // is done.
                const auto roots = builder.BuildLooseRoots(scene->Objects());
                builder.Finish();
            }
        } catch (const ContentError& error) {
            // A fault of the asset itself, or of a template that an earlier one builds, was given already.
            const bool known = std::ranges::any_of(
                errors, [&](const ContentError& e) { return e.what() == std::string(error.what()); });
            // Faults are told apart by their text alone. Only a `ContentError` is gathered here;
            // an exception of another type ends the check.
            if (!known) {
                errors.push_back(error);
            }
        }
    }
    for (const LibraryCheck& check : _libraryChecks) {
        std::vector<ContentError> found = check(*_assets);
        errors.insert(errors.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    return errors;
}

}  // namespace rotfang
