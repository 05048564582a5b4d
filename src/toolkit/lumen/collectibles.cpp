/*
 * Finds the collection's pictures on disk and loads them through the interface's texture cache.
 * Each lookup lists the folder anew and works from the same sorted list, so the default picture
 * and the order of the full set agree. All of them need a running interface, because both the
 * folder's root and the textures come from it.
 */
#include "toolkit/lumen/collectibles.hpp"

#include "engine/scene/template.hpp"
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <stdexcept>

namespace rotfang {

namespace {

bool IsPicture(const std::filesystem::path& file) {
    // The comparison is case-sensitive, so "Red.PNG" is not taken as a picture.
    return file.extension() == ".svg" || file.extension() == ".png";
}

TextureCache& Textures() {
    UiSystem* ui = UiSystem::Find();
    if (ui == nullptr) {
        throw std::runtime_error("the collection's pictures need the interface");
    }
    return ui->Textures();
}

/// The picture files of the folder, relative to the assets folder, in name order.
std::vector<std::string> PictureFiles() {
    const std::filesystem::path folder = Textures().Root() / CollectibleUtils::CollectiblesFolderName;
    std::vector<std::string> files;
    // With the error code a missing or unreadable folder yields an empty list instead of an
    // exception; the callers decide whether that is a failure.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // The listing doesn't descend, so pictures in subfolders are left out.
        if (entry.is_regular_file() && IsPicture(entry.path())) {
            files.push_back(
                fmt::format("{}/{}", CollectibleUtils::CollectiblesFolderName, entry.path().filename().string()));
        }
    }
    // Directory order is unspecified; sorting makes the first file, and so the default picture,
    // the same on each run.
    std::ranges::sort(files);
    return files;
}

}  // namespace

void CollectibleBallData::Describe(Fields<CollectibleBallData>& fields) {
    fields.Add("ID", &CollectibleBallData::ID);
    fields.Add("Requirement", &CollectibleBallData::Requirement);
    fields.Add("RarityWeight", &CollectibleBallData::RarityWeight);
    fields.Add("WorldIndex", &CollectibleBallData::WorldIndex);
    fields.Add("CharacterThumbnail", &CollectibleBallData::CharacterThumbnail);
    fields.Add("CollectibleThumbnail", &CollectibleBallData::CollectibleThumbnail);
    fields.Add("WorldThumbnailAvailable", &CollectibleBallData::WorldThumbnailAvailable);
    fields.Add("WorldThumbnailUnavailable", &CollectibleBallData::WorldThumbnailUnavailable);
    fields.Add("ModelTemplate", &CollectibleBallData::ModelTemplate);
}

std::vector<Sprite> CollectibleUtils::GetAllCollectibles() {
    // An empty folder gives an empty result here, whereas the two lookups below throw.
    TextureCache& textures = Textures();
    std::vector<Sprite> sprites;
    for (const std::string& file : PictureFiles()) {
        sprites.push_back(textures.Load(file, 1));
    }
    return sprites;
}

Sprite CollectibleUtils::GetDefaultCollectible() {
    const std::vector<std::string> files = PictureFiles();
    if (files.empty()) {
        throw std::runtime_error(fmt::format("the folder {} holds no picture", CollectiblesFolderName));
    }
    return Textures().Load(files.front(), 1);
}

Sprite CollectibleUtils::LoadCollectibleSprite(std::string_view collectibleName) {
    for (const std::string& file : PictureFiles()) {
        // The match is on the exact name without extension. If both "Red.png" and "Red.svg" exist,
        // the PNG wins because it sorts first.
        if (std::filesystem::path(file).stem() == collectibleName) {
            return Textures().Load(file, 1);
        }
    }
    throw std::runtime_error(fmt::format("no picture {}/{}", CollectiblesFolderName, collectibleName));
}

}  // namespace rotfang
