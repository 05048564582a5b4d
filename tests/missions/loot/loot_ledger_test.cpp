/*
 * Checks that loot picked up by any route lands in one set of books. Pickups arrive through the
 * static LootLedger or straight through the controller that the fixture adds to the test scene,
 * and both must add to the same entry per kind. Coins are also announced through CollectedCoins,
 * which the fixture records.
 */
#include "missions/loot/loot_generation_controller.hpp"

#include "combat/pickups/loot_ledger.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/engine_fixture.hpp"

#include <gmock/gmock.h>

namespace rotfang {
namespace {

using ::testing::ElementsAre;

class LootLedgerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        loot = &TestScene().CreateObject("Loot").AddComponent<LootGenerationController>();
        loot->CollectedCoins.Add([this](int amount) { coins.push_back(amount); });
    }

    LootGenerationController* loot = nullptr;
    std::vector<int> coins;
};

TEST_F(LootLedgerTest, PickupsBookIntoOneEntryPerKindAndCoinsAreToldEachTime) {
    LootLedger::GainedLoot(LootType::Resource, static_cast<int>(ResourceType::Coins), 5);
    LootLedger::GainedLoot(LootType::Chest, static_cast<int>(RarityType::Epic), 1);
    LootLedger::GainedLoot(LootType::Resource, static_cast<int>(ResourceType::Coins), 7);
    // Zero and negative amounts are dropped: were the -3 booked, the gems would end at 0 - 3 + 2 =
    // -1 instead of 2.
    LootLedger::GainedLoot(LootType::Resource, static_cast<int>(ResourceType::Gems), 0);
    loot->GainedLoot(LootType::Resource, ResourceType::Gems, -3);
    loot->GainedLoot(LootType::Resource, ResourceType::Gems, 2);

    EXPECT_EQ(loot->GetLootData(LootType::Resource, ResourceType::Coins).Amount, 12);
    EXPECT_EQ(loot->GetLootData(LootType::Chest, RarityType::Epic).Amount, 1);
    EXPECT_EQ(loot->GetLootData(LootType::Resource, ResourceType::Gems).Amount, 2);
    EXPECT_THAT(coins, ElementsAre(5, 7));

    std::vector<LootType> order;
    // The chest was booked second but comes out last, so the order is not that of booking.
    for (const LootData* entry : loot->GetLootEnumerable()) {
        order.push_back(entry->Type());
    }
    EXPECT_THAT(order, ElementsAre(LootType::Resource, LootType::Resource, LootType::Chest));
    // Asking for an entry makes it, empty.
    EXPECT_EQ(loot->GetLootData(LootType::Chest, RarityType::Legendary).Amount, 0);
    EXPECT_EQ(loot->GetLootEnumerable().size(), 4u);
}

TEST_F(LootLedgerTest, OlderWorldsDampTheChestOdds) {
    struct Case {
        int worldsBack;
        float modifier;
    };
    for (const Case& c : {Case{-1, 1}, Case{0, 1}, Case{1, 0.75f}, Case{2, 0.5f}, Case{10, 0.01f}}) {
        // The damper is the share taken off the odds: 0.25 one world back, 0.5 two back. Going on
        // at that rate would pass zero by ten, where 0.01 must still be left.
        EXPECT_NEAR(1 - loot->ChestRarityDamper(c.worldsBack), c.modifier, 1e-6f) << c.worldsBack << " back";
    }
}

}  // namespace
}  // namespace rotfang
