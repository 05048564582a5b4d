#pragma once

#include "data/catalogues/progression_item_metadata.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/content/loaded_check.hpp"
#include "engine/core/math.hpp"

#include <string>
#include <vector>

namespace rotfang {

class AudioClipFxPack;

/// A boss of a world, in the order the bosses are fought. The name is the one the boss's own template
/// carries; the icon is the picture the menus and the boss bar show for it.
struct BossMetadata {
    static void Describe(Fields<BossMetadata>& fields);

    const std::string& Name() const { return name; }
    /// The path of the boss's picture under the assets.
    const std::string& Icon() const { return icon; }

    std::string name;
    /// The boss's picture on the boss bar.
    std::string icon = "Interface/Icons/Skull.svg";
};

/// One world of the campaign: its name, the colour behind its rooms, its three bosses, the footsteps its
/// units walk with, the music of its missions and the items that chests start to hold from it on.
class WorldMetadata final : public Object, public LoadedCheck {
public:
    static constexpr int BossesPerWorld = 3;

    static void Describe(Fields<WorldMetadata>& fields);

    WorldMetadata();
    ~WorldMetadata() override;

    const std::string& DisplayName() const { return _name; }
    const Color& CameraBackgroundColor() const { return _cameraBackgroundColor; }
    const std::vector<BossMetadata>& Bosses() const { return _bosses; }
    /// The boss numbered from 1, or null outside 1..3.
    const BossMetadata* GetBoss(int boss) const;
    const std::vector<AssetRef<BasePlayerProgressionMetadata>>& UnlockedContent() const { return _unlockedContent; }
    /// The left and the right footstep of every unit in this world's missions; no footsteps unless there
    /// are exactly two.
    const std::vector<AudioClipFxPack>& OverrideStepsPacks() const { return _overrideStepsPacks; }
    /// The loops its missions play, one picked at random; empty for the mission scene's own.
    const std::vector<AssetRef<AudioClip>>& MusicLoops() const { return _musicLoops; }

    void CheckLoaded(const Node& document) const override;

private:
    std::string _name;
    Color _cameraBackgroundColor = Color::Black;
    std::vector<BossMetadata> _bosses;
    std::vector<AudioClipFxPack> _overrideStepsPacks;
    std::vector<AssetRef<AudioClip>> _musicLoops;
    std::vector<AssetRef<BasePlayerProgressionMetadata>> _unlockedContent;
};

/// The campaign's worlds in order; world n is entry n - 1. Loaded from "Worlds".
class GameWorldsMetadata final : public Object {
public:
    static constexpr const char* AssetPath = "Worlds";

    static void Describe(Fields<GameWorldsMetadata>& fields);
    static GameWorldsMetadata& Instance();

    const std::vector<AssetRef<WorldMetadata>>& Levels() const { return _levels; }
    /// The world numbered from 1, or null outside 1..number of worlds.
    const WorldMetadata* GetMetadataByLevel(int level) const;
    /// The path of the world's picture, "Textures/Worlds/N.svg", or empty outside 1..number of worlds or
    /// for a world that has none.
    std::string LoadWorldIcon(int level) const;
    /// The number of the first world that unlocks the item; 1 when none does.
    int GetItemUnlockWorldIndex(const Guid& id) const;

private:
    std::vector<AssetRef<WorldMetadata>> _levels;
};

/// Questions about the worlds asked by world and boss number, both from 1.
class WorldController {
public:
    static constexpr int BossesPerWorld = WorldMetadata::BossesPerWorld;

    static const WorldMetadata* GetWorldMetadata(int world);
    static int GetWorldAmount();
    /// The number of the boss fight the player stands at, counted over all worlds from 1: world 1 boss 1 is
    /// 1, world 2 boss 1 is 4.
    static int GetTotalEffectiveWorldsProgress(int currentWorld, int currentBoss);
};

}  // namespace rotfang
