/*
 * Drives the mission's passive displays through the shared screens fixture: the ability toast, the
 * quest panel, a loot line and the parts hidden during an entrance. The toast and the entrance are
 * reached through the objects under the fixture's root, while the quest panel and the loot line
 * are instantiated from their own templates. Each test raises an event or calls the display
 * directly, plays time where an animation is involved, and then reads labels, images and active
 * flags.
 */
#include "tests/mission_ui/support/mission_screens_fixture.hpp"

#include "combat/abilities/ability_metadata.hpp"
#include "combat/health/damageable.hpp"
#include "data/quests/player_quests_state.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "mission_ui/displays/quest_display.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/pickers/picker_button.hpp"
#include "mission_ui/pickers/pickers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace rotfang {
namespace {

using test::MissionScreensTest;

TEST_F(MissionScreensTest, APickedAbilityIsToastedForFiveSecondsAndANewPickRestartsIt) {
    auto& tough = content->Load<HealAbilityMetadata>("Abilities/Tough");
    auto& quick = content->Load<HealAbilityMetadata>("Abilities/Quick");
    const SceneObject& toast = *rootObject->Find("Toast");
    AbilityPickerScreen& abilities = *root->AbilityPicker();
    EXPECT_FALSE(toast.ActiveSelf());

    abilities.Picked.Raise(&tough);
    ASSERT_TRUE(toast.ActiveSelf());
    EXPECT_EQ(toast.Find("Title")->GetComponent<Label>()->Text(), "Thick Skin");
    EXPECT_EQ(toast.Find("Title")->GetComponent<Label>()->GetColor(), *Color::FromHex("#0000FF"));
    EXPECT_EQ(toast.Find("Text")->GetComponent<Label>()->Text(), "More life.");
    Seconds(3);
    abilities.Picked.Raise(&quick);
    EXPECT_EQ(toast.Find("Title")->GetComponent<Label>()->Text(), "Quick Hands");
    // This is 8.5 seconds after the first pick but 5.5 after the second. The toast still stands
    // here and is gone at 6.1 seconds, so its end is counted from the later pick.
    Seconds(5.5f);
    EXPECT_TRUE(toast.ActiveSelf()) << "the second pick starts the five seconds again";
    Seconds(0.6f);
    EXPECT_FALSE(toast.ActiveSelf());
}

TEST_F(MissionScreensTest, TheQuestPanelListsOpenQuestsAfterAClearAndAnimatesOneDoneMeanwhile) {
    PlayerState& state = PlayerStateController::GetState();
    std::vector<ActiveQuestState>& slots = state.Quests().ActiveQuests();
    ASSERT_EQ(slots.size(), 3u);
    // One target of 10 for every slot makes the progress below read as tenths: the first quest is
    // done, the second stands at 3 and the third at 9. All of it is set before the panel is made,
    // because a finished quest gets no row.
    for (ActiveQuestState& slot : slots) {
        slot.Quest()->Target = 10;
    }
    slots[0].Quest()->CurrentProgress = 10;
    slots[1].Quest()->CurrentProgress = 3;
    slots[2].Quest()->CurrentProgress = 9;
    SceneObject& object = LoadTemplate("Quests").Instantiate(content->Assets(), {.scene = &TestScene()});
    Frames(1);
    QuestDisplay& panel = *object.GetComponent<QuestDisplay>();
    ASSERT_EQ(panel.Rows().size(), 2u) << "a quest done before the mission gets no row";
    EXPECT_FALSE(object.ActiveSelf());

    panel.OnRoomCleared(true);
    EXPECT_FALSE(object.ActiveSelf()) << "a new player sees no quests";

    // The row was made at 9, so finishing the quest now leaves it one step to catch up when the
    // panel opens.
    slots[2].Quest()->CurrentProgress = 10;
    panel.OnRoomCleared(false);
    ASSERT_TRUE(object.ActiveSelf());
    // Rows skip the finished first slot, so row 1 belongs to slot 2 and row 0 to slot 1.
    const SceneObject& done = panel.Rows()[1]->GetSceneObject();
    EXPECT_FALSE(done.Find("Strike")->ActiveSelf());
    // The fade, the catch-up of one step in ten, then the pulse.
    Seconds(0.5f + 0.1f + 0.5f + 0.1f);
    const std::string text = done.Find("Text")->GetComponent<Label>()->Text();
    EXPECT_TRUE(text.ends_with("(10)")) << text;
    // The lambda takes unsigned char because std::islower is undefined for negative values, which
    // a plain char can hold in non-ASCII text.
    EXPECT_TRUE(std::ranges::none_of(text, [](unsigned char c) { return std::islower(c) != 0; })) << text;
    EXPECT_TRUE(done.Find("Strike")->ActiveSelf());
    EXPECT_FLOAT_EQ(done.Find("Fill")->GetComponent<Image>()->FillAmount(), 1);
    const SceneObject& open = panel.Rows()[0]->GetSceneObject();
    EXPECT_TRUE(open.Find("Text")->GetComponent<Label>()->Text().ends_with("(3)"));
    EXPECT_FALSE(open.Find("Strike")->ActiveSelf());

    panel.OnNewRoomGenerated();
    EXPECT_FALSE(object.ActiveSelf());
}

// No screen of the mission lists its loot line by line yet; the line is run on its own.
TEST_F(MissionScreensTest, ALootLineShowsItsAmountAndHidesAnEmptyOne) {
    SceneObject& line = LoadTemplate("LootLine").Instantiate(content->Assets(), {.scene = &TestScene()});
    LootDisplayItem& item = *line.GetComponent<LootDisplayItem>();
    const auto shown = [&line](const char* path) { return line.Find(path)->ActiveSelf(); };
    Image& picture = *line.Find("Picture")->GetComponent<Image>();

    // Binding an amount alone fills the amount with a thousands separator and leaves the type text
    // and the inner image hidden.
    item.Bind(1250);
    EXPECT_EQ(line.Find("Amount")->GetComponent<Label>()->Text(), "X1,250");
    EXPECT_TRUE(shown("Amount"));
    EXPECT_TRUE(picture.Enabled());
    EXPECT_FALSE(shown("Type"));
    EXPECT_FALSE(shown("Inner"));

    // The same line is bound again, so what the first amount switched on has to be switched off.
    // The picture goes by disabling its Image component, the amount by deactivating its object.
    item.Bind(0);
    EXPECT_FALSE(shown("Amount"));
    EXPECT_FALSE(picture.Enabled());
}

TEST_F(MissionScreensTest, AnEntranceHidesTheFightAndTheTopDisplaysAndBringsTheBossBarBackOnlyOnceBound) {
    const SceneObject& pause = *rootObject->Find("PauseButton");
    // The displays are hidden through their Canvas component, so the test reads Enabled() here and
    // ActiveSelf() for the button and the boss bar.
    const Canvas& displays = *rootObject->Find("Displays")->GetComponent<Canvas>();
    const SceneObject& bossBar = *rootObject->Find("BossBar");
    root->SetUiVisibility(false);
    EXPECT_FALSE(pause.ActiveSelf());
    EXPECT_FALSE(displays.Enabled()) << "the road and the combo stay off the entrance";
    root->SetUiVisibility(true);
    EXPECT_TRUE(pause.ActiveSelf());
    EXPECT_TRUE(displays.Enabled());
    EXPECT_FALSE(bossBar.ActiveSelf()) << "no boss bound yet";

    SceneObject& boss = TestScene().CreateObject("Boss");
    // Showing the interface brings the bar back once a boss is bound, so the same hide and show as
    // above now ends with the bar up.
    root->GetBossHealthDisplay()->BindToBoss(boss.AddComponent<Damageable>(), 1, 1);
    root->SetUiVisibility(false);
    EXPECT_FALSE(bossBar.ActiveSelf());
    root->SetUiVisibility(true);
    EXPECT_TRUE(bossBar.ActiveSelf());
}

}  // namespace
}  // namespace rotfang
