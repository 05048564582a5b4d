/*
 * Checks when abilities may be picked and what activating them does to the player, the survivors,
 * the drone and the screens. Small abilities are read from authored text to test one setting at a
 * time, while others are loaded from the game's own content. Most tests ask IsValidForPicking
 * first, then call Activate, and then ask again or read the changed state. The last test walks the
 * whole catalogue instead of a single ability.
 */
#include "combat/abilities/ability_metadata.hpp"

#include "combat/units/survivor.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "tests/combat/abilities/ability_fixture.hpp"

#include <set>

namespace rotfang {
namespace {

class AbilityMetadataTest : public test::AbilityTest {
protected:
    /// A gun of the game with its catalogue entry, so that the filters see it.
    void ArmWith(Player& player, const std::string& weapon) {
        const auto& metadata = ContentSystem::Current().Load<WeaponMetadata>("WeaponMetadata/" + weapon);
        // The catalogue entry is handed over with the gun because the weapon filters read it. Arm
        // leaves it null by default, and the filters would then not apply.
        Arm(player, "Weapons/" + weapon, &metadata);
    }
};

TEST_F(AbilityMetadataTest, TheWeaponFiltersApplyOnlyToAWeaponWithAnEntry) {
    Player& player = SpawnPlayer();
    const auto inactive = Ability<IncreaseMaxHealthAbilityMetadata>("{isActive: false}");
    // Each ability carries a single filter and leaves the rest at their defaults, so a refusal can
    // be traced to that filter.
    const auto forHeavy = Ability<IncreaseMaxHealthAbilityMetadata>("{exclusivelyForEquippedWeaponTypes: [Heavy]}");
    const auto notForPistols = Ability<IncreaseMaxHealthAbilityMetadata>("{notValidForEquippedWeaponTypes: [Pistol]}");
    const auto onlyRusty =
        Ability<IncreaseMaxHealthAbilityMetadata>("{exclusivelyForEquippedWeapons: [WeaponMetadata/RustyNine]}");
    const auto notRusty =
        Ability<IncreaseMaxHealthAbilityMetadata>("{notValidForEquippedWeapons: [WeaponMetadata/RustyNine]}");

    EXPECT_FALSE(inactive->IsValidForPicking(player, {}));
    EXPECT_TRUE(forHeavy->IsValidForPicking(player, {})) << "no weapon: the filters are skipped";

    // RustyNine is a pistol, so both type filters refuse it: one wants a heavy weapon and the
    // other shuts pistols out. The two filters that name the gun itself give opposite answers.
    ArmWith(player, "RustyNine");
    EXPECT_FALSE(forHeavy->IsValidForPicking(player, {}));
    EXPECT_FALSE(notForPistols->IsValidForPicking(player, {}));
    EXPECT_TRUE(onlyRusty->IsValidForPicking(player, {}));
    EXPECT_FALSE(notRusty->IsValidForPicking(player, {}));

    // Equipping a second gun changes the answers at once, since validity is worked out from the
    // weapon now in hand.
    ArmWith(player, "TwinBark");
    EXPECT_TRUE(forHeavy->IsValidForPicking(player, {}));
    EXPECT_FALSE(onlyRusty->IsValidForPicking(player, {}));
    EXPECT_TRUE(notRusty->IsValidForPicking(player, {}));
}

TEST_F(AbilityMetadataTest, AStatBoostIsOfferedOnceAnOfferAndUpToItsCapAndReachesTheSurvivors) {
    Player& player = SpawnPlayer();
    const auto power = Ability<StatBoostAbilityMetadata>("{stat: AttackPower, amount: 0.4, maxUpgradeLevel: 1.5}");
    const auto otherPower = Ability<StatBoostAbilityMetadata>("{stat: AttackPower, amount: 0.1}");
    const auto speed = Ability<StatBoostAbilityMetadata>("{stat: AttackSpeed, amount: 0.1}");
    const auto heal = Ability<HealAbilityMetadata>("{}");
    // The offer mixes a different kind of ability, an empty slot and a boost of the same stat.
    // Null entries have to be passed over, and only the shared AttackPower rules the boost out,
    // whatever its amount.
    const std::vector<const IPickable*> offer{heal.get(), nullptr, otherPower.get()};
    EXPECT_FALSE(power->IsValidForPicking(player, offer));
    EXPECT_TRUE(speed->IsValidForPicking(player, offer));

    SceneObject& survivorObject = TestScene().CreateObject("Survivor");
    AddAuthored<Damageable>(survivorObject, "{}");
    Survivor& beside = AddAuthored<Survivor>(survivorObject, "{}");
    // Only a survivor that follows the player shares the boost. The stray one never calls Follow
    // and stays at 1.
    beside.Follow(player);
    SceneObject& strayObject = TestScene().CreateObject("Stray");
    AddAuthored<Damageable>(strayObject, "{}");
    Survivor& stray = AddAuthored<Survivor>(strayObject, "{}");

    EXPECT_TRUE(power->IsValidForPicking(player, {}));
    power->Activate(player);
    EXPECT_FLOAT_EQ(player.StatController().GetStatModifier(StatType::AttackPower), 1.4f);
    EXPECT_FLOAT_EQ(beside.StatController().GetStatModifier(StatType::AttackPower), 1.4f);
    EXPECT_FLOAT_EQ(stray.StatController().GetStatModifier(StatType::AttackPower), 1);
    // At 1.4 the boost may still be picked, although another 0.4 would go past 1.5. The cap is
    // compared with the present value, not with the value after the pick.
    EXPECT_TRUE(power->IsValidForPicking(player, {}));
    // A different ability adds the last 0.1, so the cap belongs to the stat and not to the single
    // ability.
    otherPower->Activate(player);
    EXPECT_FALSE(power->IsValidForPicking(player, {})) << "at 1.5 the cap is reached";
}

TEST_F(AbilityMetadataTest, HealthAbilitiesHealGrowAndArmorStopsAtTheCap) {
    Player& player = SpawnPlayer();
    Damageable& life = *player.GetDamageable();
    const auto heal = Ability<HealAbilityMetadata>("{}");
    // A heal is refused at 95 of 100 life, where little is missing, and allowed at 40, where it
    // brings back 50.
    life.SetHealth(95);
    EXPECT_FALSE(heal->IsValidForPicking(player, {}));
    life.SetHealth(40);
    EXPECT_TRUE(heal->IsValidForPicking(player, {}));
    heal->Activate(player);
    EXPECT_FLOAT_EQ(life.CurrentLife(), 90);

    life.SetHealth(60);
    // The ability is destroyed at the end of this statement, so its effect must not depend on it
    // living on.
    Ability<IncreaseMaxHealthAbilityMetadata>("{}")->Activate(player);
    EXPECT_FLOAT_EQ(life.StartingLife(), 120);
    // The share of life is kept while the maximum grows: 60 of 100 becomes 72 of 120, which is 60
    // percent in both cases.
    EXPECT_FLOAT_EQ(life.CurrentLife(), 72);

    // With 4 armor worn, an ability worth 1 fills the cap exactly, while one worth 2 is refused
    // outright instead of being cut down to fit.
    player.AddArmor(4);
    const auto one = Ability<ArmorAbilityMetadata>("{armor: 1}");
    const auto two = Ability<ArmorAbilityMetadata>("{armor: 2}");
    EXPECT_TRUE(one->IsValidForPicking(player, {}));
    EXPECT_FALSE(two->IsValidForPicking(player, {}));
    one->Activate(player);
    EXPECT_EQ(player.Armor(), Player::MaxArmor);
}

TEST_F(AbilityMetadataTest, ADroneAbilityNeedsADroneAndIsPickedOnce) {
    Player& player = SpawnPlayer();
    const auto& gun = ContentSystem::Current().Load<DroneAbilityMetadata>("Abilities/DroneGun");
    const auto& split = ContentSystem::Current().Load<DroneAbilityMetadata>("Abilities/DroneSplitShot");
    EXPECT_FALSE(gun.IsValidForPicking(player, {}));

    Drone& drone = SpawnDrone({0, 0, -3});
    Frames(1);
    EXPECT_TRUE(gun.IsValidForPicking(player, {}));
    gun.Activate(player);
    // The gun ability is now on the drone and cannot be picked twice. The split shot is judged
    // separately and stays open.
    EXPECT_FALSE(gun.IsValidForPicking(player, {}));
    EXPECT_TRUE(split.IsValidForPicking(player, {}));
    EXPECT_EQ(drone.AbilityController()->Abilities().size(), 1u);
}

TEST_F(AbilityMetadataTest, TheGoldenRollIsOfferedUnderAnEpicWeaponAndOpensThePicker) {
    Player& player = SpawnPlayer();
    const auto& golden = ContentSystem::Current().Load<GoldenWeaponAbilityMetadata>("Abilities/GoldenGun");
    EXPECT_TRUE(golden.IsValidForPicking(player, {}));
    ArmWith(player, "TwinBark");
    EXPECT_TRUE(golden.IsValidForPicking(player, {}));
    // Without a weapon and with TwinBark the roll is on offer, and with Triplet it is not.
    ArmWith(player, "Triplet");
    EXPECT_FALSE(golden.IsValidForPicking(player, {}));
    // Activate does not ask again whether the ability is valid, so the roll is shown even though
    // picking was just refused. The count comes from the fixture's own screens.
    golden.Activate(player);
    EXPECT_EQ(screens.goldenRolls, 1);
}

TEST_F(AbilityMetadataTest, ElbowRoomOnTheShippedPlayerShovesTheZombiesThatTouchIt) {
    SceneObject& object = ContentSystem::Current().Instantiate("Units/Player", {.scene = &TestScene()});
    Player& player = *object.GetComponent<Player>();
    test::TestUnit& zombie = SpawnUnit({.position = {2, 0, 0}, .enemy = true});
    Steps(2);

    // The touch is reported by a direct call, so the test does not depend on the two bodies really
    // meeting. The first touch shows that nothing is shoved before the ability is active.
    player.TouchedBy(zombie);
    Steps(1);
    EXPECT_FLOAT_EQ(glm::length(zombie.GetRigidbody()->Velocity()), 0);  // not picked yet

    ContentSystem::Current().Load<StatBoostAbilityMetadata>("Abilities/ElbowRoom").Activate(player);
    player.TouchedBy(zombie);
    Steps(1);
    // The zombie stands at x = 2 and the player at the origin, so a push away from the player has
    // a positive x.
    EXPECT_GT(zombie.GetRigidbody()->Velocity().x, 0);  // away from the player
}

TEST_F(AbilityMetadataTest, TheCatalogueOffersEveryKindAndOnlyStatsTheGameReads) {
    std::set<std::string> kinds;
    for (IPickable* pickable : MetadataController::BaseAbilities()) {
        auto* ability = dynamic_cast<BaseAbilityMetadata*>(pickable);
        // Stops the test on an entry of another type, since the pointer is used in the lines that
        // follow.
        ASSERT_NE(ability, nullptr);
        // A set keeps one copy of each type name, so its size at the end is the number of
        // different kinds and not of abilities.
        kinds.insert(ability->TypeName());
        ability->AssertSetupValidity();
        if (const auto* boost = dynamic_cast<StatBoostAbilityMetadata*>(ability)) {
            // A boost to one of these stats would be an offer without effect, so no ability in the
            // catalogue may use them.
            for (StatType unread : {StatType::DamageOverTime, StatType::InstantKillChance, StatType::AttackRange,
                                    StatType::AdrenalineRush, StatType::ClipSize, StatType::XpGainSpeed}) {
                EXPECT_NE(boost->Type(), unread) << ability->DisplayName();
            }
        }
    }
    EXPECT_GE(MetadataController::BaseAbilities().size(), 20u);
    EXPECT_EQ(kinds.size(), 6u);
}

}  // namespace
}  // namespace rotfang
