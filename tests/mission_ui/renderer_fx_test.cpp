/*
 * Checks the tints, flashes and squash that units show, by reading colours and scales back after
 * set stretches of time. FlickeringRenderers holds the renderers that may be tinted. The countdown
 * and the hit flicker are added beside it on the same object, while the squash acts on the
 * transform and is tested without it.
 */
#include "combat/health/damageable.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "mission_ui/renderer_fx/flickering_renderers.hpp"
#include "mission_ui/renderer_fx/hit_reactions.hpp"
#include "mission_ui/renderer_fx/renderer_flashes.hpp"
#include "tests/mission_ui/support/mission_ui_fixture.hpp"

namespace rotfang {
namespace {

const Color Red{1, 0, 0, 1};

class RendererFxTest : public test::MissionUiTest {
protected:
    /// A unit of two parts in their own colours, and a shadow under it.
    SceneObject& Unit() {
        // Body and Blob shadow get the same colour, so a tint that passes over the shadow cannot
        // be telling it apart by colour.
        SceneObject& unit = TestScene().CreateObject("Unit");
        for (const char* part : {"Body", "Head", "Blob shadow"}) {
            SceneObject& child = TestScene().CreateObject(part);
            child.SetParent(&unit, false);
            child.AddComponent<MeshRenderer>().SetColorName(part[0] == 'H' ? "#FFC499" : "#8FD14F");
        }
        return unit;
    }

    static Color Shown(const SceneObject& unit, std::string_view part) {
        return unit.Find(part)->GetComponent<MeshRenderer>()->MainColor();
    }
};

TEST_F(RendererFxTest, LerpRunsFromEachPartsOwnColourAndShadowsAreNeverTinted) {
    SceneObject& unit = Unit();
    FlickeringRenderers& tint = unit.AddComponent<FlickeringRenderers>();
    EXPECT_EQ(tint.Renderers().size(), 2u);

    tint.Lerp(Red, 1);
    EXPECT_EQ(Shown(unit, "Body").ToHex(), "#FF0000");
    EXPECT_EQ(Shown(unit, "Head").ToHex(), "#FF0000");
    // The parts are red at this point, so getting #8FD14F and #FFC499 back requires their own
    // colours to have been kept from before the first tint.
    tint.Lerp(Red, 0);
    EXPECT_EQ(Shown(unit, "Body").ToHex(), "#8FD14F");
    EXPECT_EQ(Shown(unit, "Head").ToHex(), "#FFC499");
    EXPECT_FALSE(unit.Find("Blob shadow")->GetComponent<MeshRenderer>()->HasPropertyBlock());
}

TEST_F(RendererFxTest, AnObjectWithOnlyShadowsWarnsAndIgnoresTints) {
    SceneObject& shadow = TestScene().CreateObject("Shadow");
    MeshRenderer& renderer = shadow.AddComponent<MeshRenderer>();
    FlickeringRenderers& tint = shadow.AddComponent<FlickeringRenderers>();
    EXPECT_EQ(log.TakeWarnings().size(), 1u);
    tint.SetColor(Red);
    EXPECT_FALSE(renderer.HasPropertyBlock());
}

TEST_F(RendererFxTest, ACountdownFlashesInShrinkingStepsThatEndWithIt) {
    SceneObject& barrel = Unit();
    barrel.AddComponent<FlickeringRenderers>();
    FlashRenderersTimeIndication& flash = AddAuthored<FlashRenderersTimeIndication>(barrel, "{flashAmount: 4}");
    // Four flashes take 4 + 3 + 2 + 1 = 10 parts. Over 2 s a part is 0.2 s, which gives flashes of
    // 0.8, 0.6, 0.4 and 0.2 s.
    EXPECT_EQ(flash.TotalParts(), 10);

    bool done = false;
    // A static coroutine with parameters, because arguments are kept in the coroutine's frame,
    // whereas a lambda's captures would die with the lambda. done refers to the test's local,
    // which must outlive the routine.
    struct Waiter {
        static Routine Wait(Routine flashes, bool& done) {
            co_yield std::move(flashes);
            done = true;
        }
    };
    barrel.GetComponent<FlickeringRenderers>()->StartRoutine(Waiter::Wait(flash.Flash(2), done));
    Seconds(0.78f);
    EXPECT_GT(Shown(barrel, "Body").r, 0.95f) << "the first flash lasts 0.8 s and is nearly red";
    // 0.78 + 1.19 = 1.97 s, just inside the 2 s; the next 0.06 s carries the clock to 2.03.
    Seconds(1.19f);
    EXPECT_FALSE(done);
    Seconds(0.06f);
    EXPECT_TRUE(done);
    EXPECT_EQ(Shown(barrel, "Body").ToHex(), "#FFFFFF");
}

TEST_F(RendererFxTest, AHitFlashesAUnitWhiteAndLeavesEachPartInItsOwnColour) {
    SceneObject& unit = Unit();
    Damageable& health = unit.AddComponent<Damageable>();
    unit.AddComponent<FlickeringRenderers>();
    AddAuthored<DamageableHitFlickerEffect>(unit, "{flickerColor: '#FFFFFF', totalFlickerTime: 0.2}");
    Frames(1);
    health.Damage(1);
    Seconds(0.1f);
    // The body's own green is 0xD1 / 255, about 0.82, so a value above 0.95 has to come from the
    // white. 0.1 s is the middle of the 0.2 s flicker, and the later check at 0.25 s is past its
    // end.
    EXPECT_GT(Shown(unit, "Body").g, 0.95f) << "at the top of the flash";
    Seconds(0.15f);
    EXPECT_EQ(Shown(unit, "Body").ToHex(), "#8FD14F");
    EXPECT_EQ(Shown(unit, "Head").ToHex(), "#FFC499");
}

TEST_F(RendererFxTest, AHitSquashesAUnitThatSpringsBack) {
    SceneObject& unit = Unit();
    Damageable& health = unit.AddComponent<Damageable>();
    unit.GetTransform().SetLocalScale(Vec3{2});
    unit.AddComponent<DamageableHitSquishEffect>();
    Frames(1);
    health.Damage(1);
    // The squash is applied within the Damage call, with no frame in between: z loses a tenth,
    // from 2 to 1.8, while x keeps its size.
    EXPECT_NEAR(unit.GetTransform().LocalScale().z, 1.8f, 1e-4f);
    EXPECT_FLOAT_EQ(unit.GetTransform().LocalScale().x, 2);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(unit.GetTransform().LocalScale().z, 2);
}

}  // namespace
}  // namespace rotfang
