/*
 * Builds the content side of the mission interface tests: asset files go into a temporary folder,
 * a content system is opened over that folder, and the type registrations then go into that
 * system's registry. The order in SetUp matters, since a fixture's own assets have to be on disk
 * before the content system exists.
 */
#include "tests/mission_ui/support/mission_ui_fixture.hpp"

#include "combat/combat_types.hpp"
#include "mission_ui/mission_ui_types.hpp"
#include "toolkit/core/toolkit_core_types.hpp"
#include "toolkit/interface/interface_types.hpp"
#include "toolkit/pools/pool_types.hpp"
#include "toolkit/toolkit_more_types.hpp"

#include <fstream>

namespace rotfang::test {

void MissionUiTest::SetUp() {
    EngineTest::SetUp();
    // The interface's registries, plain enough that no fixture depends on how they draw; a fixture may
    // write its own over them.
    WriteAsset("Creative", R"(type: CreativeAccess
rarityTextMaterials: {Common: "#9DB2CC", Rare: "#2F9BFF", Epic: "#B552FF", Legendary: "#FF9A1F"}
backgroundByRarity: {Common: Rarity/Common.svg, Rare: Rarity/Rare.svg, Epic: Rarity/Epic.svg, Legendary: Rarity/Legendary.svg}
uiClickAudioPack: {id: click, clips: [Sounds/Click], minFramesBetweenPlaybacks: 0}
)");
    WriteAsset("Sprites", R"(type: SpriteAccess
coinSprite: Interface/Icons/Coin.svg
gemsSprite: Interface/Icons/Gem.svg
starsSprite: Interface/Icons/Star.svg
energySprite: Interface/Icons/Energy.svg
rarityBorderSprites: {Survivor: Border/S.svg, Common: Border/C.svg, Rare: Border/R.svg, Epic: Border/E.svg, Legendary: Border/L.svg}
chestSprites: {Common: Interface/Icons/ChestCommon.svg, Rare: Interface/Icons/ChestRare.svg, Epic: Interface/Icons/ChestEpic.svg, Legendary: Interface/Icons/ChestLegendary.svg}
)");
    WriteAsset("Sounds/Click", "type: AudioClip\nparts: [{wave: Sine, frequency: 880, duration: 0.02}]\n");
    // Runs after the default registries, so an override that writes "Creative" or "Sprites" again
    // replaces the file, as opening an output stream truncates it.
    WriteAssets();
    // The application holds the system; this pointer merely borrows it.
    content = &App().AddSystem<ContentSystem>(folder.Path());
    RegisterToolkitCoreTypes(content->Types());
    RegisterPoolTypes(content->Types());
    RegisterInterfaceTypes(content->Types());
    RegisterToolkitMoreTypes(content->Types());
    RegisterCombatTypes(content->Types());
    RegisterMissionUiTypes(content->Types());
}

SceneObject& MissionUiTest::MakeTemplate(const std::string& name) {
    SceneObject& object = TestScene().CreateObject(name);
    object.SetActive(false);
    return object;
}

// The path carries no extension: "Sounds/Click" becomes Sounds/Click.yaml inside the folder.
void MissionUiTest::WriteAsset(const std::string& path, const std::string& yaml) {
    const std::filesystem::path file = folder.Path() / (path + ".yaml");
    // An output stream does not create missing folders, so without this a nested path would
    // silently write nothing.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk when the
    // call returns.
    std::ofstream(file) << yaml;
}

rotfang::Template& MissionUiTest::LoadTemplate(const std::string& path) {
    return content->Load<rotfang::Template>(path);
}

}  // namespace rotfang::test
