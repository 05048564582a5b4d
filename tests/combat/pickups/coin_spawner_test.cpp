/*
 * Writes a coin and a spawner as templates into a temporary folder, loads the spawner, and counts
 * the coins that appear as its children while game time runs and while it stands still.
 */
#include "combat/pickups/coin_spawner.hpp"

#include "combat/pickups/pickup_types.hpp"
#include "engine/scene/content_system.hpp"
#include "tests/combat/support/combat_fixture.hpp"
#include "tests/support/temp_folder.hpp"

#include <fstream>

namespace rotfang {
namespace {

class CoinSpawnerTest : public test::CombatTest {};

TEST_F(CoinSpawnerTest, ACoinComesEveryDelayOfGameTimeAndNoneWhileTimeStands) {
    TempFolder folder;
    std::ofstream(folder.Path() / "Coin.yaml") << "components: {Rigidbody: {useGravity: false}}\n";
    std::ofstream(folder.Path() / "Fountain.yaml") << "components: {CoinSpawner: {template: Coin, spawnDelay: 0.5}}\n";
    ContentSystem& content = App().AddSystem<ContentSystem>(folder.Path());
    // The types must be known before the template is instantiated, since it names its component.
    RegisterPickupTypes(content.Types());
    SceneObject& fountain = content.Instantiate("Fountain", {.scene = &TestScene()});

    // Coins are due at 0.5 s and 1 s; the third would come at 1.5 s.
    Seconds(1.26f);
    EXPECT_EQ(fountain.Children().size(), 2u);

    GameTime().SetTimeScale(0);
    Seconds(2);
    EXPECT_EQ(fountain.Children().size(), 2u);
}

}  // namespace
}  // namespace rotfang
