/*
 * Writes a throwaway content folder with a player and three enemy prefabs, then expects the height
 * check to report just the one whose firing point lies above the player's capsule.
 */
#include "enemies/units/shot_height_check.hpp"

#include "app/game_content.hpp"
#include "engine/scene/content_system.hpp"
#include "tests/combat/support/combat_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <gmock/gmock.h>

#include <fstream>

namespace rotfang {
namespace {

class ShotHeightCheckTest : public test::CombatTest {};

TEST_F(ShotHeightCheckTest, AMuzzleAboveThePlayersBodyIsAFaultAndOneAtChestHeightIsNot) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Units");
    std::filesystem::create_directories(folder.Path() / "Enemies");
    // The capsule spans 1.3 - 1.3 = 0 to 1.3 + 1.3 = 2.6, so 2.6 is the top that the muzzles are
    // measured against.
    std::ofstream(folder.Path() / "Units/Player.yaml")
        << "components: {CapsuleCollider: {center: [0, 1.3, 0], height: 2.6}}\n";
    // A giant fires from his head, 1.5 up in a model scaled twice: 3.0, over the player.
    std::ofstream(folder.Path() / "Enemies/Giant.yaml")
        << "components: {Enemy: {firingPoint: Model/Head}}\n"
           "children: {Model: {scale: [2, 2, 2], children: {Head: {position: [0, 1.5, 0]}}}}\n";
    // Muzzle is a sibling of the scaled Model, not its child, so its height stays 1.4, within the
    // body.
    std::ofstream(folder.Path() / "Enemies/Brute.yaml")
        << "components: {Enemy: {firingPoint: Muzzle}}\n"
           "children: {Model: {scale: [2, 2, 2]}, Muzzle: {position: [0, 1.4, 0.9]}}\n";
    // Without an Enemy component there is no firing point to measure, so this file must add no
    // fault.
    std::ofstream(folder.Path() / "Enemies/Crate.yaml") << "components: {}\n";
    ContentSystem& content = App().AddSystem<ContentSystem>(folder.Path());
    RegisterGameTypes(content.Types());

    const std::vector<std::string> faults = ShotHeightCheck::FindShotsThatMissThePlayer(content.Assets());

    ASSERT_EQ(faults.size(), 1u);
    EXPECT_THAT(faults[0], testing::StartsWith("Enemies/Giant: its shots leave from a height of 3.00"));
}

}  // namespace
}  // namespace rotfang
