/*
 * Holds the ordered list of worlds with their bosses and turns world and boss numbers into
 * records, icons and progress. Numbers given by callers start at 1 while the lists start at 0, so
 * each lookup checks the range and then subtracts one. `WorldController` is a thin static front
 * that fetches the registry through the loader on each call.
 */
#include "data/catalogues/game_worlds_metadata.hpp"

#include "data/sound/audio_clip_fx_pack.hpp"
#include "engine/scene/content_system.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>

namespace rotfang {

void BossMetadata::Describe(Fields<BossMetadata>& fields) {
    fields.Required("name", &BossMetadata::name);
    fields.Add("icon", &BossMetadata::icon);
}

void WorldMetadata::Describe(Fields<WorldMetadata>& fields) {
    fields.Required("name", &WorldMetadata::_name);
    fields.Add("cameraBackgroundColor", &WorldMetadata::_cameraBackgroundColor);
    fields.Required("bosses", &WorldMetadata::_bosses);
    fields.Add("overrideStepsPacks", &WorldMetadata::_overrideStepsPacks);
    fields.Add("musicLoops", &WorldMetadata::_musicLoops);
    fields.Add("unlockedContent", &WorldMetadata::_unlockedContent);
}

WorldMetadata::WorldMetadata() = default;
WorldMetadata::~WorldMetadata() = default;

// Boss 1 is the entry at index 0. Zero, negative numbers and numbers past the end give null, which
// callers must handle.
const BossMetadata* WorldMetadata::GetBoss(int boss) const {
    if (boss < 1 || boss > static_cast<int>(_bosses.size())) {
        return nullptr;
    }
    return &_bosses[static_cast<size_t>(boss - 1)];
}

void WorldMetadata::CheckLoaded(const Node& document) const {
    // The count must match exactly, because `GetTotalEffectiveWorldsProgress` counts every earlier
    // world as `BossesPerWorld` steps.
    if (_bosses.size() != BossesPerWorld) {
        throw FieldError(document, "bosses",
                         fmt::format("a world has {} bosses, found {}", BossesPerWorld, _bosses.size()));
    }
}

void GameWorldsMetadata::Describe(Fields<GameWorldsMetadata>& fields) {
    fields.Required("levels", &GameWorldsMetadata::_levels);
}

GameWorldsMetadata& GameWorldsMetadata::Instance() {
    return ContentSystem::Current().Load<GameWorldsMetadata>(AssetPath);
}

const WorldMetadata* GameWorldsMetadata::GetMetadataByLevel(int level) const {
    if (level < 1 || level > static_cast<int>(_levels.size())) {
        return nullptr;
    }
    return _levels[static_cast<size_t>(level - 1)].Get();
}

std::string GameWorldsMetadata::LoadWorldIcon(int level) const {
    if (GetMetadataByLevel(level) == nullptr) {
        return {};
    }
    std::string path = fmt::format("Textures/Worlds/{}.svg", level);
    // The file is looked for under the content root, but the path returned stays relative to it.
    // Level 2 gives "Textures/Worlds/2.svg" if that file exists, otherwise an empty string.
    const bool drawn = std::filesystem::exists(ContentSystem::Current().Assets().Root() / path);
    return drawn ? path : std::string{};
}

// Worlds are searched in order, so an item listed in several belongs to the earliest. The result
// is a world number, not an index: a match at index 2 returns 3. An item that no world lists
// counts as belonging to world 1.
int GameWorldsMetadata::GetItemUnlockWorldIndex(const Guid& id) const {
    for (size_t i = 0; i < _levels.size(); ++i) {
        const auto& content = _levels[i]->UnlockedContent();
        if (std::ranges::any_of(content, [&id](const auto& item) { return item && item->Id() == id; })) {
            return static_cast<int>(i) + 1;
        }
    }
    return 1;
}

const WorldMetadata* WorldController::GetWorldMetadata(int world) {
    return GameWorldsMetadata::Instance().GetMetadataByLevel(world);
}

int WorldController::GetWorldAmount() {
    return static_cast<int>(GameWorldsMetadata::Instance().Levels().size());
}

int WorldController::GetTotalEffectiveWorldsProgress(int currentWorld, int currentBoss) {
    // World 1 adds nothing, so boss 2 there gives 2; boss 1 of world 3 gives 1 plus twice
    // `BossesPerWorld`. The sum is made in 64 bits because the product could overflow an int, and
    // is then clamped to the int range instead of wrapping.
    const std::int64_t progress =
        static_cast<std::int64_t>(currentBoss) + std::int64_t{BossesPerWorld} * (std::int64_t{currentWorld} - 1);
    return static_cast<int>(
        std::clamp<std::int64_t>(progress, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace rotfang
