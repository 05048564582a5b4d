/*
 * Tests the damage numbers that pop up over a target: how kind and falloff decide size, opacity
 * and pop time, and how a number returns to its pool. The fixture makes the pool from a text
 * template and keeps one recycled indicator for questions about looks. The other tests take a
 * number from the pool, parent it to a container, show it and follow the pool's counts as time
 * passes.
 */
#include "mission_ui/damage_numbers/damage_indicator.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/mission_ui/support/mission_ui_fixture.hpp"
#include "toolkit/interface/canvas_follow_world_object.hpp"

#include <fmt/format.h>

namespace rotfang {
namespace {

class DamageIndicatorTest : public test::MissionUiTest {
protected:
    void SetUp() override {
        MissionUiTest::SetUp();
        pool = ObjectPool<DamageIndicator>::GetOrCreatePool(LoadTemplate("Interface/DamageNumber"), 0);
        indicator = pool->Get();
        // Handed straight back, so no instance is in use when a test starts, while the pointer
        // still serves for asking about looks.
        indicator->Recycle();
        container = &TestScene().CreateObject("Numbers");
        container->AddComponent<RectTransform>();
        target = &TestScene().CreateObject("Zombie");
    }

    void WriteAssets() override {
        // The gaps are deliberate test input: Armor has no colour, and kinds other than Critical
        // have no display time, so both fallbacks are exercised.
        WriteAsset("Interface/DamageNumber", R"(
components:
  RectTransform: {}
  CanvasFollowWorldObject: {}
  DamageIndicator:
    text: Text
    colorsByType: {Regular: "#FFFFFF", Critical: "#FFC629", Heal: "#5FD636"}
    displayTimeByType: {Critical: 0.3}
children:
  Text:
    components:
      RectTransform: {}
      Label: {text: "", fontSize: 40}
)");
    }

    std::shared_ptr<ObjectPool<DamageIndicator>> pool;
    DamageIndicator* indicator = nullptr;
    SceneObject* container = nullptr;
    SceneObject* target = nullptr;
};

TEST_F(DamageIndicatorTest, FalloffShrinksAndFadesDamageButNotHealsOrArmour) {
    struct Case {
        DamageDisplayType type;
        float falloff, size, alpha;
        float popTime;
    };
    // At falloff 0.5 a regular number shrinks from 40 to 26, a factor of 0.65. Critical starts
    // from 40 x 1.2 = 48, and 48 x 0.65 = 31.2. Heal and armour keep 48 even at falloff 1. Alpha
    // is 1 - falloff / 2 in each row, giving 0.75 at 0.5 and 0.5 at 1. Without a time of its own,
    // a kind pops for 0.5 s.
    for (const Case& c :
         {Case{DamageDisplayType::Regular, 0, 40, 1, 0.5f}, Case{DamageDisplayType::Regular, 0.5f, 26, 0.75f, 0.5f},
          Case{DamageDisplayType::Critical, 0.5f, 31.2f, 0.75f, 0.3f}, Case{DamageDisplayType::Heal, 1, 48, 0.5f, 0.5f},
          Case{DamageDisplayType::Armor, 1, 48, 0.5f, 0.5f}}) {
        SCOPED_TRACE(fmt::format("{} at falloff {}", EnumName(c.type), c.falloff));
        const DamageIndicator::Look look = indicator->LookFor(c.type, c.falloff);
        EXPECT_NEAR(look.fontSize, c.size, 1e-4f);
        EXPECT_NEAR(look.color.a, c.alpha, 1e-4f);
        EXPECT_FLOAT_EQ(indicator->DisplayTimeFor(c.type), c.popTime);
    }
    const Color armour = indicator->LookFor(DamageDisplayType::Armor, 0).color;
    EXPECT_EQ(armour.ToHex(), Color::White.ToHex()) << "a kind without a colour is white";
}

TEST_F(DamageIndicatorTest, ANumberPopsHoldsFadesAndReturnsToItsPoolStandingStillWhileTimeIsStopped) {
    DamageIndicator& number = *pool->Get();
    number.GetSceneObject().SetParent(container, false);
    number.Show(target->GetTransform(), "23", DamageDisplayType::Regular, 0);
    Label& text = *number.GetSceneObject().Find("Text")->GetComponent<Label>();
    EXPECT_EQ(text.Text(), "23");

    // Half of the 0.5 s pop.
    Seconds(0.25f);
    const Vec2 halfway = text.GetComponent<RectTransform>()->AnchoredPosition();
    EXPECT_GT(halfway.y, 30) << "half of at least 80 units up";
    GameTime().SetTimeScale(0);
    Seconds(3);
    EXPECT_EQ(text.GetComponent<RectTransform>()->AnchoredPosition(), halfway);
    EXPECT_EQ(pool->UsedInstanceCount(), 1);

    GameTime().SetTimeScale(1);
    // The stopped 3 s do not count: 0.25 + 1.15 = 1.4 s have been played, just short of 1.5, and
    // the next 0.2 s go past it.
    Seconds(1.15f);
    EXPECT_EQ(pool->UsedInstanceCount(), 1) << "pop, hold and fade take 1.5 s";
    Seconds(0.2f);
    EXPECT_EQ(pool->UsedInstanceCount(), 0);
    // The label is back at its origin, so the next user of this instance does not start displaced.
    EXPECT_EQ(text.GetComponent<RectTransform>()->AnchoredPosition(), Vec2{0});
}

TEST_F(DamageIndicatorTest, ANumberTakenUnderAHiddenContainerGoesBackToItsPool) {
    container->SetActive(false);
    DamageIndicator& number = *pool->Get();
    number.GetSceneObject().SetParent(container, false);
    number.Show(target->GetTransform(), "5", DamageDisplayType::Critical, 0);
    // No frame has run since Show, so the number has to be returned within that call.
    EXPECT_EQ(pool->UsedInstanceCount(), 0);
    EXPECT_EQ(pool->IdleCount(), 1);
}

}  // namespace
}  // namespace rotfang
