/*
 * Checks the health bars over units and the player's own bar against templates written out as
 * text. A bar comes from the factory's pool or a template; a unit is then hurt or a gun fired, and
 * the test reads fills, pips, text and active flags. Some results must hold at once, others after
 * a stretch of simulated time, so the order of the waits is part of each test. The player's bar
 * builds on the unit bar's template, and its fixture builds on the unit bar fixture.
 */
#include "combat/health/damageable.hpp"
#include "combat/units/base_unit.hpp"
#include "combat/weapons/ammo_based_weapon.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "mission_ui/bars/ammo_display.hpp"
#include "mission_ui/bars/player_bar.hpp"
#include "mission_ui/bars/unit_bar.hpp"
#include "tests/mission_ui/support/mission_ui_fixture.hpp"

#include <fmt/format.h>

namespace rotfang {
namespace {

// A gun with no damage of its own, so that the tests concern its clip and reload alone.
class TestGun final : public AmmoBasedWeapon {
public:
    static void Describe(Fields<TestGun>& fields) { fields.Inherit<AmmoBasedWeapon>(); }
    float CalculateDps(bool /*scaleModifiers*/) const override { return 0; }
    // Not among the described fields, so a gun's authored text cannot set it; Gun() assigns it
    // after creation, before the bar is handed the weapon.
    bool fluid = false;
    bool ShouldShowFluidAmmoDisplay() const override { return fluid; }
};

class BarsTest : public test::MissionUiTest {
protected:
    void WriteAssets() override {
        WriteAsset("Interface/UnitBar", R"(
components:
  RectTransform: {}
  CanvasFollowWorldObject: {}
  UnitBar: {healthFillImage: Fill, whiteAnimationFillImage: White}
children:
  White: {components: {RectTransform: {}, Image: {type: Filled}}}
  Fill: {components: {RectTransform: {}, Image: {type: Filled}}}
)");
        WriteAsset("Interface/Bars", R"(
components:
  RectTransform: {}
  UnitBarFactory: {uiItemTemplate: Interface/UnitBar, container: Bars}
children:
  Bars: {components: {RectTransform: {}}}
)");
        WriteAsset("Interface/Pip", "components:\n  RectTransform: {}\n  Image: {}\n  AmmoDisplay: {image: .}\n");
        // Based on the unit bar's template, so it has the health fill and white trail too. Reload
        // and Gauge each serve two fields: the object switched on and off, and the image that is
        // filled.
        WriteAsset("Interface/PlayerBar", R"(
base: Interface/UnitBar
components:
  PlayerBar:
    ammoDisplayTemplate: Interface/Pip
    ammoContainer: Ammo
    reloadIndication: Reload
    reloadIndicationFillImage: Reload
    fluidAmmoContainer: Gauge
    fluidAmmoFillImage: Gauge
    healthText: Life
    armorDisplayTemplate: Interface/Pip
    armorContainer: Armor
children:
  Ammo: {components: {RectTransform: {}}}
  Armor: {components: {RectTransform: {}}}
  Reload: {components: {RectTransform: {}, Image: {type: Filled}}}
  Gauge: {components: {RectTransform: {}, Image: {type: Filled}}}
  Life: {components: {RectTransform: {}, Label: {text: ""}}}
)");
    }

    void SetUp() override {
        MissionUiTest::SetUp();
        SceneObject& host = LoadTemplate("Interface/Bars").Instantiate(content->Assets(), {.scene = &TestScene()});
        factory = host.GetComponent<UnitBarFactory>();
    }

    // Starting life also serves as full life for the bar: with the default 100, a hit of 20 leaves
    // the fill at 0.8.
    Damageable& Unit(const std::string& name, float life = 100) {
        Damageable& health =
            AddAuthored<Damageable>(TestScene().CreateObject(name), fmt::format("{{startingLife: {}}}", life));
        return health;
    }

    UnitBarFactory* factory = nullptr;
};

TEST_F(BarsTest, ASecondHitRestartsTheTrailFromWhereTheHealthFillStood) {
    Damageable& zombie = Unit("Zombie");
    UnitBar& bar = *factory->Bind(zombie, Vec2{0}, Vec3{0, 3, 0});
    zombie.Damage(20);
    EXPECT_FLOAT_EQ(bar.HealthFill()->FillAmount(), 0.8f);
    Seconds(0.1f);
    EXPECT_GT(bar.WhiteFill()->FillAmount(), 0.8f);
    // The second hit lands while the white trail is still sliding from 1 towards 0.8. The trail
    // must jump to 0.8, where the health fill stood, and then slide to 0.6, which it has reached
    // 0.35 s later.
    zombie.Damage(20);
    EXPECT_FLOAT_EQ(bar.WhiteFill()->FillAmount(), 0.8f);
    EXPECT_FLOAT_EQ(bar.HealthFill()->FillAmount(), 0.6f);
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(bar.WhiteFill()->FillAmount(), 0.6f);
}

TEST_F(BarsTest, AnEnemysBarGoesBackAtDeathOrRemovalAndNeverHearsItAgain) {
    Damageable& dying = Unit("Dying");
    UnitBar& first = *factory->Bind(dying, Vec2{0}, Vec3{0});
    // Death gives the bar back within the call, with no frame run in between. Removal, below, is
    // seen after one frame.
    dying.Kill();
    EXPECT_EQ(factory->Pool()->UsedInstanceCount(), 0);

    Damageable& removed = Unit("Removed");
    UnitBar& second = *factory->Bind(removed, Vec2{0}, Vec3{0});
    // The check after this one depends on the reuse: a bar still listening to the first unit would
    // now move for the wrong one.
    EXPECT_EQ(&second, &first);
    dying.Damage(1);
    EXPECT_FLOAT_EQ(second.HealthFill()->FillAmount(), 1) << "the old unit no longer moves the bar";
    Destroy(removed.GetSceneObject());
    Frames(1);
    EXPECT_EQ(factory->Pool()->UsedInstanceCount(), 0);
}

class PlayerBarTest : public BarsTest {
protected:
    void SetUp() override {
        BarsTest::SetUp();
        // The tagged player is in the scene before the bar is created, and a frame runs before the
        // test body. No test hands the player to the bar, yet its damage has to show there.
        player = &Unit("Player", 10);
        player->GetSceneObject().SetTag("Player");
        bar = &LoadTemplate("Interface/PlayerBar").Instantiate(content->Assets(), {.scene = &TestScene()});
        playerBar = bar->GetComponent<PlayerBar>();
        Frames(1);
    }

    // An ammo of 0 means an unlimited clip. The reload takes 1 s, so a wait of 1.1 s outlasts it.
    TestGun& Gun(int ammo, bool fluid = false) {
        TestGun& gun =
            AddAuthored<TestGun>(TestScene().CreateObject("Gun"), fmt::format("{{ammo: {}, reloadTime: 1}}", ammo));
        gun.fluid = fluid;
        return gun;
    }

    // Counts the full pips, not the pips there are: after two shots from a clip of six it gives 4,
    // while the list still holds six.
    int FullPips() const {
        int full = 0;
        for (const Ref<AmmoDisplay>& pip : playerBar->AmmoPips()) {
            full += pip->IsFull() ? 1 : 0;
        }
        return full;
    }

    Damageable* player = nullptr;
    SceneObject* bar = nullptr;
    PlayerBar* playerBar = nullptr;
};

TEST_F(PlayerBarTest, LifeIsTenTimesRoundedUpAndArmourPipsFollowTheCount) {
    // Life is multiplied by ten and rounded up, so 12.34 gives 123.4 and shows 124, and a sliver
    // of 0.01 still shows 1 rather than 0. 12.3 has no exact binary form, and the tiny excess must
    // not push 123 up to 124.
    for (const auto& [life, shown] : {std::pair{12.34f, "124"}, {0.01f, "1"}, {12.3f, "123"}, {150.0f, "1,500"}}) {
        EXPECT_EQ(PlayerBar::LifeText(life), shown);
    }
    player->Damage(2.5f);
    EXPECT_EQ(bar->Find("Life")->GetComponent<Label>()->Text(), "75");

    playerBar->ShowArmor(3);
    // Fewer and then more than before, so pips have to be taken away as well as added.
    playerBar->ShowArmor(1);
    EXPECT_EQ(playerBar->ArmorPips(), 1);
    playerBar->ShowArmor(5);
    EXPECT_EQ(playerBar->ArmorPips(), 5);
}

TEST_F(PlayerBarTest, ShotsEmptyPipsFromTheEndAndAReloadFillsThemAll) {
    TestGun& gun = Gun(6);
    playerBar->OnEquippedNewWeapon(&gun);
    ASSERT_EQ(playerBar->AmmoPips().size(), 6u);
    gun.PressTrigger();
    gun.CallFiredEvent();
    gun.PressTrigger();
    gun.CallFiredEvent();
    EXPECT_EQ(FullPips(), 4);
    // Pips 0 to 3 stay full; 4 and 5 are the spent ones.
    EXPECT_FALSE(playerBar->AmmoPips()[5]->IsFull());

    gun.StartRoutine(gun.Reload());
    // The reload display replaces the clip as soon as the routine starts, before another frame.
    EXPECT_TRUE(bar->Find("Reload")->ActiveSelf());
    EXPECT_FALSE(bar->Find("Ammo")->ActiveSelf());
    Seconds(1.1f);
    EXPECT_EQ(FullPips(), 6);
    EXPECT_FALSE(bar->Find("Reload")->ActiveSelf());
    EXPECT_TRUE(bar->Find("Ammo")->ActiveSelf());
}

TEST_F(PlayerBarTest, AnUnlimitedClipShowsNoPipsAndASwapEndsTheReloadDisplay) {
    TestGun& unlimited = Gun(0);
    playerBar->OnEquippedNewWeapon(&unlimited);
    EXPECT_TRUE(playerBar->AmmoPips().empty());
    // There is no pip to empty here, and the shot must still go through.
    unlimited.PressTrigger();
    unlimited.CallFiredEvent();

    TestGun& gauge = Gun(10, true);
    playerBar->OnEquippedNewWeapon(&gauge);
    gauge.PressTrigger();
    gauge.CallFiredEvent();
    // One shot from a clip of ten leaves 9/10.
    EXPECT_FLOAT_EQ(bar->Find("Gauge")->GetComponent<Image>()->FillAmount(), 0.9f);
    gauge.StartRoutine(gauge.Reload());
    EXPECT_FALSE(bar->Find("Gauge")->ActiveSelf());

    // The swap comes while the gauge gun is still reloading.
    playerBar->OnEquippedNewWeapon(&Gun(4));
    EXPECT_FALSE(bar->Find("Reload")->ActiveSelf()) << "the old weapon's reload is not shown over the new clip";
    EXPECT_TRUE(bar->Find("Ammo")->ActiveSelf());
    // Long enough for the old gun's 1 s reload to have run out; its end must not disturb the four
    // pips of the new clip.
    Seconds(1.2f);
    EXPECT_EQ(FullPips(), 4);
}

TEST_F(PlayerBarTest, AReloadWhileTheBarIsHiddenShowsNothingAndTheClipComesBackFull) {
    TestGun& gun = Gun(3);
    playerBar->OnEquippedNewWeapon(&gun);
    gun.PressTrigger();
    gun.CallFiredEvent();
    bar->SetActive(false);  // as under a boss's entrance

    // The reload starts and ends while the bar is inactive, so on showing again the bar must match
    // the clip as it is now: all 3 pips full, not the 2 left by the shot.
    gun.StartRoutine(gun.Reload());
    Seconds(1.1f);
    bar->SetActive(true);

    EXPECT_EQ(FullPips(), 3);
    EXPECT_FALSE(bar->Find("Reload")->ActiveSelf());
    EXPECT_TRUE(bar->Find("Ammo")->ActiveSelf());
}

}  // namespace
}  // namespace rotfang
