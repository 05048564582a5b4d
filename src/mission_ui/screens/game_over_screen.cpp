/*
 * Plays the end of a mission as a chain of routines. DisplayEndSequence fills in title, boss, loot
 * tiles and room markers while the bar is empty, the tiles transparent and the claim button
 * hidden, then starts SequenceRoutine. That routine waits on one promise for the bar and then on
 * one for the loot, and only then shows the button. The routines run on a shared helper object, so
 * they hold the screen through a Ref and look at it again after waiting. Button visibility doubles
 * as the state that decides whether Claim is accepted.
 */
#include "mission_ui/screens/game_over_screen.hpp"

#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/record/economy_types.hpp"
#include "engine/content/value_kind_ref.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "menus/chest/summary_item.hpp"
#include "missions/mission_controller.hpp"
#include "toolkit/core/mono_helper.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rotfang {

// The Required references are used by DisplayEndSequence without a null check, while the optional
// ones are tested first. Making a required one optional therefore needs a check wherever it is
// used.
void GameOverScreen::Describe(Fields<GameOverScreen>& fields) {
    fields.Required("titleText", &GameOverScreen::_titleText);
    fields.Add("bossClearedText", &GameOverScreen::_bossClearedText);
    fields.Add("bossAliveText", &GameOverScreen::_bossAliveText);
    fields.Add("bossNameText", &GameOverScreen::_bossNameText);
    fields.Add("bossImage", &GameOverScreen::_bossImage);
    fields.Add("wonText", &GameOverScreen::_wonText);
    fields.Add("loseText", &GameOverScreen::_loseText);
    fields.Add("winTop", &GameOverScreen::_winTop);
    fields.Add("winBottom", &GameOverScreen::_winBottom);
    fields.Add("loseTop", &GameOverScreen::_loseTop);
    fields.Add("loseBottom", &GameOverScreen::_loseBottom);
    fields.Required("claimButton", &GameOverScreen::_claimButton);
    fields.Required("summaryItemTemplate", &GameOverScreen::_summaryItemTemplate);
    fields.Required("lootSummaryContainer", &GameOverScreen::_lootSummaryContainer);
    fields.Add("bossIcons", &GameOverScreen::_bossIcons);
    fields.Required("progressFill", &GameOverScreen::_progressFill);
    fields.Add("totalMissionProgressTime", &GameOverScreen::_totalMissionProgressTime);
    fields.Add("lootDisplayTime", &GameOverScreen::_lootDisplayTime);
}

void GameOverScreen::Awake() {
    if (Button* claim = _claimButton.Get()) {
        claim->Clicked.Add(this, [this] { Claim(); });
    }
}

// Takes the boss from the running mission, not from a MissionOutcome, so it can be called before
// the outcome exists. Returns false when the image, mission, world or boss is absent.
bool GameOverScreen::WarmPictures(UiSystem& ui) const {
    const Image* image = _bossImage.Get();
    const MissionController* mission = MissionController::UnsafeInstance();
    if (image == nullptr || mission == nullptr) {
        return false;
    }
    const WorldMetadata* world = WorldController::GetWorldMetadata(mission->WorldNumber());
    const BossMetadata* boss = world != nullptr ? world->GetBoss(mission->BossNumber()) : nullptr;
    return boss != nullptr && ui.WarmPicture(*image, boss->Icon());
}

// Takes the outcome by value, so the loot can be sorted in place without touching the caller's
// list.
void GameOverScreen::DisplayEndSequence(MissionOutcome outcome) {
    // A win fills the bar whatever ratio came in; a loss is clamped, so 1.2 becomes 1 and -0.1
    // becomes 0.
    _totalProgress = outcome.didWin ? 1.0f : std::clamp(outcome.totalProgress, 0.0f, 1.0f);
    _titleText->SetText(outcome.didWin ? _wonText : _loseText);
    _titleText->SetGradient(outcome.didWin ? std::pair{_winTop, _winBottom} : std::pair{_loseTop, _loseBottom});
    if (Label* name = _bossNameText.Get()) {
        name->SetText(outcome.bossName);
    }
    if (Image* image = _bossImage.Get(); image != nullptr && !outcome.bossSprite.empty()) {
        image->SetSprite(outcome.bossSprite);
    }
    if (SceneObject* cleared = _bossClearedText.Get()) {
        cleared->SetActive(outcome.didWin);
    }
    if (SceneObject* alive = _bossAliveText.Get()) {
        alive->SetActive(!outcome.didWin);
    }
    // The sorted order is also the order of the reveal, because LootRoutine walks _items from the
    // front.
    std::ranges::sort(outcome.loot, [](const LootData& a, const LootData& b) { return a.CompareTo(&b) < 0; });
    for (const LootData& loot : outcome.loot) {
        // A kind the mission brought none of ("x0") says nothing.
        if (loot.Amount <= 0) {
            continue;
        }
        SceneObject& tile = _summaryItemTemplate->Instantiate(ContentSystem::Current().Assets(),
                                                              {.parent = _lootSummaryContainer.Get()});
        SummaryItem* item = tile.GetComponent<SummaryItem>();
        if (item == nullptr) {
            Log::Error("The loot tile {} has no SummaryItem to show the loot on", tile.Name());
            Destroy(tile);
            continue;
        }
        item->Set(loot);
        // Starts transparent for LootRoutine to fade in. A tile without a CanvasGroup is visible
        // as soon as the screen is, and the fade skips it.
        if (CanvasGroup* group = tile.GetComponent<CanvasGroup>()) {
            group->SetAlpha(0);
        }
        tile.SetActive(true);
        _items.emplace_back(tile);
    }
    _progressFill->SetFillAmount(0);
    // All markers go off first, so those the mission has no room for stay hidden.
    for (const Ref<RectTransform>& icon : _bossIcons) {
        if (icon.Get() != nullptr) {
            icon->GetSceneObject().SetActive(false);
        }
    }
    for (std::size_t k = 0; k < outcome.markedRooms.size() && !_bossIcons.empty(); ++k) {
        const bool last = k + 1 == outcome.markedRooms.size();
        // The last room takes the last icon, the others take icons from the front. With 4 icons
        // and 3 rooms the icons are 0, 1 and 3. With 3 icons and 5 rooms they are 0, 1, 2, 2, 2,
        // and the shared icon ends up at the last room.
        const std::size_t marker = last ? _bossIcons.size() - 1 : std::min(k, _bossIcons.size() - 1);
        RectTransform* icon = _bossIcons[marker].Get();
        // Fewer than two rooms would make the divisor below zero or negative.
        if (icon == nullptr || outcome.roomCount < 2) {
            continue;
        }
        const SceneObject* parent = icon->GetSceneObject().Parent();
        const RectTransform* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
        const float width = parentRect != nullptr ? parentRect->SizeDelta().x : 0;
        icon->GetSceneObject().SetActive(true);
        // Room indexes run from 0 to roomCount - 1, hence the divisor: room 3 of 7 on a bar 600
        // wide lands at 3 / 6 * 600 = 300, and room 6 at 600. The casts keep the ratio from being
        // cut to a whole number.
        icon->SetAnchoredPosition(
            Vec2(static_cast<float>(outcome.markedRooms[k]) / static_cast<float>(outcome.roomCount - 1) * width, 0));
    }
    // Hidden before the screen appears, so Claim refuses until SequenceRoutine turns the button
    // on.
    _claimButton->GetSceneObject().SetActive(false);
    GetSceneObject().SetActive(true);
    QvMonoHelper::HelperObject().StartRoutine(SequenceRoutine(*this));
}

// Static and given a Ref rather than `this`, because the screen may be gone when a wait ends.
Routine GameOverScreen::SequenceRoutine(Ref<GameOverScreen> screen) {
    // A beat for the title, then the bar, then the loot, then the way home.
    co_yield RealSeconds{0.4f};
    if (screen.Get() == nullptr) {
        co_return;
    }
    Promise<> progress = screen->ShowMissionProgress();
    co_yield WaitUntil{[progress] { return !progress.IsPending(); }};
    if (screen.Get() == nullptr) {
        co_return;
    }
    Promise<> loot = screen->ShowFoundLoot();
    co_yield WaitUntil{[loot] { return !loot.IsPending(); }};
    if (GameOverScreen* self = screen.Get()) {
        self->_claimButton->GetSceneObject().SetActive(true);
    }
}

Promise<> GameOverScreen::ShowMissionProgress() {
    Promise<> done;
    QvMonoHelper::HelperObject().StartRoutine(FillRoutine(*this, done));
    return done;
}

Routine GameOverScreen::FillRoutine(Ref<GameOverScreen> screen, Promise<> done) {
    const float total = screen->_totalProgress;
    // A shorter bar takes proportionally less time: with 1.5 seconds for a full bar, a progress of
    // 0.5 takes 0.75 seconds. A progress of 0 skips the loop, which also avoids dividing by zero,
    // and resolves at once.
    const float duration = total * screen->_totalMissionProgressTime;
    float elapsed = 0;
    while (elapsed < duration) {
        co_yield NextFrame{};
        if (screen.Get() == nullptr) {
            co_return;
        }
        // Unscaled time keeps the bar moving while the game's time scale is slowed or zero.
        elapsed += GameTime().UnscaledDeltaTime();
        const float t = std::min(elapsed / duration, 1.0f);
        // A quarter sine wave, fast at first and slowing into the end: halfway through the time
        // the bar is at about 0.71 of its target, so a total of 0.8 shows about 0.57.
        screen->_progressFill->SetFillAmount(total * std::sin(t * std::numbers::pi_v<float> / 2));
    }
    // Sets the exact total, free of rounding in the sine, before the promise lets the loot start.
    screen->_progressFill->SetFillAmount(total);
    done.Resolve();
}

Promise<> GameOverScreen::ShowFoundLoot() {
    Promise<> done;
    QvMonoHelper::HelperObject().StartRoutine(LootRoutine(*this, done));
    return done;
}

// Fades the tiles one after another, so at 0.3 seconds each, three tiles take about 0.9 seconds. A
// tile that is gone or has no CanvasGroup costs no time.
Routine GameOverScreen::LootRoutine(Ref<GameOverScreen> screen, Promise<> done) {
    for (std::size_t i = 0; screen.Get() != nullptr && i < screen->_items.size(); ++i) {
        SceneObject* tile = screen->_items[i].Get();
        CanvasGroup* group = tile != nullptr ? tile->GetComponent<CanvasGroup>() : nullptr;
        if (group == nullptr) {
            continue;
        }
        const float duration = screen->_lootDisplayTime;
        float elapsed = 0;
        while (elapsed < duration) {
            co_yield NextFrame{};
            if (screen.Get() == nullptr || tile->IsDestroyed()) {
                co_return;
            }
            elapsed += GameTime().UnscaledDeltaTime();
            group->SetAlpha(std::min(elapsed / duration, 1.0f));
        }
        // Also covers a display time of 0, where the loop never runs and the tile would stay
        // transparent.
        group->SetAlpha(1);
    }
    done.Resolve();
}

float GameOverScreen::ProgressFill() const {
    return _progressFill->FillAmount();
}

bool GameOverScreen::IsClaimReady() const {
    return _claimButton->GetSceneObject().ActiveSelf();
}

void GameOverScreen::Claim() {
    if (_claimed || !IsClaimReady()) {
        return;
    }
    // Set before the event is raised, so a second tap, or a listener that calls Claim again,
    // cannot raise it twice.
    _claimed = true;
    _claimButton->SetInteractable(false);
    Claimed.Raise();
}

}  // namespace rotfang
