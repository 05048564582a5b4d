/*
 * Checks a star icon's two ways of appearing: at once through Display, or by a flight along given
 * points that ends in a pop of its scale. SetUp writes a small template, instantiates it into the
 * test scene and keeps pointers to the star, its component and its picture. The test then steps
 * frames and reads the picture's transform, so each check depends on the frames stepped before it.
 */
#include "menus/worlds/star_display_item.hpp"
#include "app/game_content.hpp"
#include "engine/animation/animation_system.hpp"
#include "engine/animation/tween.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"
#include "engine/scene/transform.hpp"
#include "tests/support/content_fixture.hpp"

#include <gtest/gtest.h>

namespace rotfang {
namespace {

class StarDisplayItemTest : public test::ContentTest {
protected:
    void RegisterTypes(TypeRegistry& types) override { RegisterGameTypes(types); }
    void SetUp() override {
        ContentTest::SetUp();
        App().AddSystem<AnimationSystem>();
        Write("Star", R"(
components:
  RectTransform: {}
  StarDisplayItem: {fullImage: Full, starAnimationTime: 1}
children:
  Full: {components: {RectTransform: {}, Image: {}}}
)");
        star = &Content().Load<Template>("Star").Instantiate(Content().Assets(), {.scene = &TestScene()});
        item = star->GetComponent<StarDisplayItem>();
        full = star->Find("Full");
    }
    SceneObject* star = nullptr;
    StarDisplayItem* item = nullptr;
    SceneObject* full = nullptr;
};

TEST_F(StarDisplayItemTest, AStarFliesAlongItsPathAndPopsWhereItBelongs) {
    item->Display(false);
    EXPECT_FALSE(full->ActiveSelf());
    item->Display(true);
    EXPECT_TRUE(full->ActiveSelf());
    // Hidden again, so that the picture being active after Animate can come from the flight alone.
    item->Display(false);

    EXPECT_EQ(item->Animate({}), 0u) << "no path, no flight";
    const TweenId flight = item->Animate({Vec3(100, 0, 0), Vec3(50, 50, 0), Vec3(0, 100, 0)});
    EXPECT_TRUE(tweens::IsPlaying(flight));
    EXPECT_TRUE(full->ActiveSelf()) << "shown as it sets off";
    EXPECT_EQ(full->GetTransform().Position(), Vec3(100, 0, 0));

    Frames(30);  // half of its second
    const Vec3 halfway = full->GetTransform().Position();
    EXPECT_LT(halfway.x, 100);
    EXPECT_GT(halfway.y, 0);

    // 30 and 35 frames make 65, five past the 60 of a one-second flight, so the tween has ended
    // even if it lags by a frame.
    Frames(35);
    EXPECT_FALSE(tweens::IsPlaying(flight));
    EXPECT_EQ(full->GetTransform().LocalPosition(), Vec3(0)) << "it lands in its own place";
    Frames(9);  // 0.15 s: the top of the pop
    EXPECT_GT(full->GetTransform().LocalScale().x, 1.1f);
    Frames(20);
    EXPECT_FLOAT_EQ(full->GetTransform().LocalScale().x, 1);
}

}  // namespace
}  // namespace rotfang
