#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rotfang {

class Application;
class ContentSystem;
class TypeRegistry;

/// Every authored type of the engine and the game, by name.
void RegisterGameTypes(TypeRegistry& types);

/// The assets folder that ships with the program (`assets/` next to the build folder, or
/// `share/rotfang/assets` of an installed game), or a line that says why there is none.
struct AssetsFolder {
    std::filesystem::path path;
    std::string problem;
};
AssetsFolder FindAssetsFolder(const std::filesystem::path& program);

/// Sets the running physics' collision matrix to the game's authored one; nothing without physics.
void UseGameLayerMatrix(ContentSystem& content);

/// Gives a content system the game's types and the checks that no single file can fail alone (such as two
/// catalogue entries sharing an id), which `ContentSystem::Check` runs after every file's own.
void AddGameTypesAndChecks(ContentSystem& content);

/// Gives the application its content: the types, the assets, and the scenes of the build list.
ContentSystem& AddGameContent(Application& application, const std::filesystem::path& assets);

}  // namespace rotfang
