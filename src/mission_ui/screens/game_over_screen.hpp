#pragma once

#include "data/economy/loot_data.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/core/promise.hpp"
#include "engine/core/routine.hpp"
#include "engine/scene/template.hpp"

#include <string>
#include <vector>

namespace rotfang {

class Button;
class Image;
class Label;
class RectTransform;
class UiSystem;

/// What the mission-over screen shows of a finished mission.
struct MissionOutcome {
    bool didWin = false;
    /// The map's completion ratio, 0 to 1.
    float totalProgress = 0;
    std::string bossName;
    std::string bossSprite;
    /// Room indexes of the challenge rooms and, last, the boss room.
    std::vector<int> markedRooms;
    int roomCount = 0;
    std::vector<LootData> loot;
};

/// The end of a mission: the title by outcome, the boss, a bar that fills to the progress made, the loot
/// found tile by tile, and then the claim button, which leads back to base once.
class GameOverScreen final : public Component {
public:
    static void Describe(Fields<GameOverScreen>& fields);

    void Awake() override;

    void DisplayEndSequence(MissionOutcome outcome);
    /// Reads the picture of the mission's boss, which the end shows, at the density the screen draws it;
    /// returns whether it was read for the first time.
    bool WarmPictures(UiSystem& ui) const;
    /// Steps of the sequence, played in turn by `DisplayEndSequence`.
    Promise<> ShowMissionProgress();
    Promise<> ShowFoundLoot();

    float ProgressFill() const;
    float TotalProgress() const { return _totalProgress; }
    std::size_t LootTileCount() const { return _items.size(); }
    bool IsClaimReady() const;
    bool IsClaimed() const { return _claimed; }
    void Claim();

    /// The claim was taken: the loading cover fades in and the main menu loads.
    Event<> Claimed;

private:
    static Routine SequenceRoutine(Ref<GameOverScreen> screen);
    static Routine FillRoutine(Ref<GameOverScreen> screen, Promise<> done);
    static Routine LootRoutine(Ref<GameOverScreen> screen, Promise<> done);

    Ref<Label> _titleText;
    Ref<SceneObject> _bossClearedText;
    Ref<SceneObject> _bossAliveText;
    Ref<Label> _bossNameText;
    Ref<Image> _bossImage;
    std::string _wonText = "MISSION COMPLETED!";
    std::string _loseText = "NOT BAD!";
    /// The title's colouring, top to bottom: gold on a win, a cool lilac on a loss.
    Color _winTop{1, 0.93f, 0.45f, 1};
    Color _winBottom{1, 0.6f, 0.12f, 1};
    Color _loseTop{0.75f, 0.93f, 1, 1};
    Color _loseBottom{0.56f, 0.53f, 0.91f, 1};
    Ref<Button> _claimButton;
    AssetRef<Template> _summaryItemTemplate;
    Ref<SceneObject> _lootSummaryContainer;
    std::vector<Ref<RectTransform>> _bossIcons;
    Ref<Image> _progressFill;
    float _totalMissionProgressTime = 1.5f;
    float _lootDisplayTime = 0.3f;
    float _totalProgress = 0;
    std::vector<Ref<SceneObject>> _items;
    bool _claimed = false;
};

}  // namespace rotfang
