/*
 * Checks what pickups give to the player: coin amounts, reports to the loot ledger, healing and
 * raised stats. Items are mostly built from short authored texts and called directly, but the
 * health pack is reached through physics, by moving the player's body onto its trigger. The last
 * test loads the player and a loot container from templates, so that the pack has to work from
 * inside its container.
 */
#include "combat/pickups/items.hpp"

#include "app/game_content.hpp"
#include "combat/pickups/loot_ledger.hpp"
#include "data/record/economy_types.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "missions/loot/loot_container.hpp"
#include "tests/combat/units/humanoid_fixture.hpp"
#include "tests/support/content_fixture.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

class ItemsTest : public test::HumanoidTest {};

TEST_F(ItemsTest, CoinsGrowWithWorldProgressAndTheLootStatAndTruncate) {
    struct Case {
        int coinAmount;
        float lootModifier;
        int progress;
        int credited;
    };
    // The amounts fit a growth of a tenth for each step of progress, cut to a whole number at the
    // end: 3 x 1.5 x 1.4 = 6.3 gives 6, and 1 x 1.5 gives 1. Half a coin is therefore worth
    // nothing.
    for (const Case c :
         {Case{1, 1, 0, 1}, Case{1, 1, 5, 1}, Case{1, 1, 10, 2}, Case{3, 1.5f, 4, 6}, Case{1, 0.5f, 0, 0}}) {
        SCOPED_TRACE(fmt::format("{} coins, loot {}, progress {}", c.coinAmount, c.lootModifier, c.progress));
        CoinsItem& coin =
            AddAuthored<CoinsItem>(TestScene().CreateObject("Coin"), fmt::format("{{coinAmount: {}}}", c.coinAmount));
        EXPECT_EQ(coin.CoinAmount(c.lootModifier, c.progress), c.credited);
    }
}

TEST_F(ItemsTest, TheLedgerHearsOfGemsAndChestsButNotOfNothing) {
    std::vector<std::string> heard;
    LootLedger::LootGained().Add([&](LootType type, int subtype, int amount) {
        heard.push_back(fmt::format("{} {} {}", EnumName(type), subtype, amount));
    });
    AddAuthored<GemItem>(TestScene().CreateObject("Gem"), "{amount: 3}").Consume();
    // An amount of 0 must leave no entry, which the exact list of two below confirms. A chest is
    // reported with its rarity as the subtype and an amount of 1.
    AddAuthored<GemItem>(TestScene().CreateObject("Nothing"), "{amount: 0}").Consume();
    AddAuthored<ChestLootItem>(TestScene().CreateObject("Chest"), "{type: Epic}").Consume();
    EXPECT_THAT(heard, ::testing::ElementsAre(fmt::format("Resource {} 3", static_cast<int>(ResourceType::Gems)),
                                              fmt::format("Chest {} 1", static_cast<int>(RarityType::Epic))));
}

TEST_F(ItemsTest, AHealthPackWaitsForAHurtPlayerAndHealsHalfTheMaximum) {
    Player& player = SpawnCarrier<Player>(100);
    SceneObject& object = TestScene().CreateObject("Pack");
    object.GetTransform().SetPosition({0, 0, 3});
    object.AddComponent<SphereCollider>().SetRadius(0.6f);
    // As a trigger the pack reports the player's touch without blocking the body.
    object.GetComponent<SphereCollider>()->SetTrigger(true);
    AddAuthored<HealthPack>(object, "{healAmount: 0.5}");
    const Ref<SceneObject> pack = object;
    Steps(1);

    player.GetRigidbody()->SetPosition({0, 0, 3});
    Steps(3);
    EXPECT_TRUE(pack);  // at full life it stays

    // The player steps off and returns once hurt, so that a new contact begins with life missing.
    player.GetRigidbody()->SetPosition({0, 0, 0});
    Steps(3);
    player.GetDamageable()->SetHealth(99);
    player.GetRigidbody()->SetPosition({0, 0, 3});
    Steps(3);
    // Half the maximum would add 50 to 99, but healing stops at the maximum.
    EXPECT_FLOAT_EQ(player.GetDamageable()->CurrentLife(), 100);
    EXPECT_FALSE(pack);  // no container holds it: it is used up
}

TEST_F(ItemsTest, AStatUpgradeRaisesItsStat) {
    Player& player = SpawnCarrier<Player>();
    StatUpgradeItem& upgrade =
        AddAuthored<StatUpgradeItem>(TestScene().CreateObject("Upgrade"), "{upgradedStat: AttackPower, amount: 0.25}");
    player.PickUp(upgrade);
    EXPECT_FLOAT_EQ(player.StatController().GetStatModifier(StatType::AttackPower), 1.25f);
}

/// A player and a health pack in its shell, read as templates are.
class PackInShellTest : public test::ContentTest {
protected:
    // The templates below name game components, so their types have to be registered for the
    // content to build them.
    void RegisterTypes(TypeRegistry& types) override { RegisterGameTypes(types); }
};

TEST_F(PackInShellTest, TouchedByAHurtPlayerThePackHasItsShellFlyItIn) {
    App().AddSystem<Physics>();
    // The test lays no floor, so without gravity the hero stays level with the pack.
    Physics::SetGravity({0, 0, 0});
    Write("Units/Hero", R"(
layer: 8
components:
  CapsuleCollider: {center: [0, 1, 0], radius: 0.5, height: 2}
  Rigidbody: {drag: 5}
  Damageable: {startingLife: 100}
  Player: {}
)");
    // The pack sits two levels below the container component, under the model, so its touch has to
    // find the container further up the tree.
    Write("Loot/Shell", R"(
components: {AutoCollectedLootContainer: {modelContainer: Model}}
children:
  Model:
    children:
      Pack:
        components:
          SphereCollider: {radius: 0.6, isTrigger: true}
          HealthPack: {healAmount: 0.5}
)");
    Player& player = *Content().Instantiate("Units/Hero", {.scene = &TestScene()}).GetComponent<Player>();
    auto& shell = *Content()
                       .Instantiate("Loot/Shell", {.scene = &TestScene(), .position = Vec3{0, 0, 3}})
                       .GetComponent<AutoCollectedLootContainer>();
    // The player must be hurt before the contact, because at full life the pack is not taken.
    player.GetDamageable()->SetHealth(99);
    Frames(2, Time::FixedDeltaTime);

    player.GetRigidbody()->SetPosition({0, 0, 3});
    Frames(3, Time::FixedDeltaTime);
    // Unlike the loose pack, which is used up at once, this one starts the collecting of its whole
    // container.
    EXPECT_TRUE(shell.IsBeingCollected());
}

}  // namespace
}  // namespace rotfang
