/*
 * Shows a world's bosses as icons, keeps track of the chosen one and replays the unlock after a
 * kill. DisplayWorld fills the icons from the world's metadata and the player's progress, then
 * makes the first selection. A tap travels through the icon's Clicked event to OnIconClicked and
 * on to SetBossSelected, which updates the chosen number, the old and new icons and the name plate
 * together. ShowBossKilled starts a routine that blocks input, animates the mark and then selects
 * the next boss.
 */
#include "menus/worlds/boss_progress_bar.hpp"

#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "menus/main_ui_manager.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <fmt/format.h>

namespace rotfang {

void BossIconDisplay::Describe(Fields<BossIconDisplay>& fields) {
    fields.Required("image", &BossIconDisplay::_image);
    fields.Required("backgroundImage", &BossIconDisplay::_backgroundImage);
    fields.Add("selectedBackgroundSprite", &BossIconDisplay::_selectedBackgroundSprite);
    fields.Add("regularBackgroundSprite", &BossIconDisplay::_regularBackgroundSprite);
    fields.Add("lockedColor", &BossIconDisplay::_lockedColor);
    fields.Add("unlockedColor", &BossIconDisplay::_unlockedColor);
    fields.Required("statusImage", &BossIconDisplay::_statusImage);
    fields.Add("lockSprite", &BossIconDisplay::_lockSprite);
    fields.Add("clearedSprite", &BossIconDisplay::_clearedSprite);
    fields.Add("unlockTimeDelay", &BossIconDisplay::_unlockTimeDelay);
    fields.Add("pulsationTime", &BossIconDisplay::_pulsationTime);
    fields.Add("foundScaleUpTime", &BossIconDisplay::_foundScaleUpTime);
    fields.Add("scaleUpSize", &BossIconDisplay::_scaleUpSize);
    fields.Add("pulsationAmount", &BossIconDisplay::_pulsationAmount);
    fields.Add("selectedMissionAnimationDuration", &BossIconDisplay::_selectedMissionAnimationDuration);
    fields.Add("selectedBossScale", &BossIconDisplay::_selectedBossScale);
}

void BossIconDisplay::OnDestroy() {
    Clicked.Clear();
}

void BossIconDisplay::OnPointerClick(const PointerEvent& /*event*/) {
    // The icon doesn't select itself. It passes itself to the listeners, and the bar decides
    // whether the tap counts.
    SafeInvoke(Clicked, *this);
}

void BossIconDisplay::Display(const BossMetadata& boss, int worldNumber, int bossNumber) {
    _image->SetSprite(boss.icon);
    _metadata = &boss;
    _bossNumber = bossNumber;
    const PlayerState& state = PlayerStateController::GetState();
    const bool isCurrent = worldNumber == state.CurrentWorld && bossNumber == state.CurrentBoss();
    // Within the player's own world the boss numbers decide, otherwise the worlds do. For a player
    // at world 2, boss 2: boss 1 is cleared and boss 3 locked there, all of world 1 is cleared and
    // all of world 3 is locked.
    _isLocked = worldNumber == state.CurrentWorld ? state.CurrentBoss() < bossNumber : state.CurrentWorld < worldNumber;
    // The current boss is neither cleared nor locked, so its mark is hidden; the sprite set next
    // doesn't show for it.
    _statusImage->GetSceneObject().SetActive(!isCurrent);
    _statusImage->SetSprite(_isLocked ? _lockSprite : _clearedSprite);
    _backgroundImage->SetSprite(_regularBackgroundSprite);
    _image->SetColor(_isLocked ? _lockedColor : _unlockedColor);
    // Also brings the scale back to 1 in case the icon was selected before.
    SetIsSelected(false, false);
}

bool BossIconDisplay::ShowsStatus() const {
    return _statusImage->GetSceneObject().ActiveSelf();
}

const std::string& BossIconDisplay::StatusSprite() const {
    return _statusImage->SpritePath();
}

void BossIconDisplay::SetIsSelected(bool isSelected, bool animate) {
    _isSelected = isSelected;
    _backgroundImage->SetSprite(isSelected ? _selectedBackgroundSprite : _regularBackgroundSprite);
    const Vec3 target = isSelected ? _selectedBossScale : Vec3(1);
    Transform& transform = GetTransform();
    // A tween still running would go on writing its own scale over the new one.
    StopRoutine(_scaleRoutine);
    if (!animate) {
        transform.SetLocalScale(target);
        return;
    }
    // Starting from the present scale lets a change of mind halfway turn round without a jump.
    _scaleRoutine = StartRoutine(FastTween::Tween(
        transform.LocalScale(), target, _selectedMissionAnimationDuration,
        [&transform](Vec3 scale) { transform.SetLocalScale(scale); }, EaseType::easeOutQuad));
}

// Plays the cleared mark in sequence: hidden, a pause, growth from nothing, then pulses. Each
// co_yield lets its step finish before the next one begins.
Routine BossIconDisplay::AnimateUnlock() {
    SetIsSelected(true, false);
    SceneObject& status = _statusImage->GetSceneObject();
    // Hidden before the sprite changes, so the cleared mark isn't seen until it pops up after the
    // delay.
    status.SetActive(false);
    _statusImage->SetSprite(_clearedSprite);
    co_yield Seconds{_unlockTimeDelay};

    Transform& mark = status.GetTransform();
    // Read before the scale is set to zero, because it is the size the mark grows to and pulses
    // around.
    const Vec3 scale = mark.LocalScale();
    mark.SetLocalScale(Vec3(0));
    status.SetActive(true);
    co_yield FastTween::Tween(Vec3(0), scale, _foundScaleUpTime, [&mark](Vec3 value) { mark.SetLocalScale(value); });
    co_yield FastTween::Pulsate(1, _scaleUpSize, _pulsationTime, _pulsationAmount,
                                [&mark, scale](float factor) { mark.SetLocalScale(scale * factor); });
    // Ends on the exact original scale, whatever factor the last pulse step left.
    mark.SetLocalScale(scale);
}

void SelectedBossDisplay::Describe(Fields<SelectedBossDisplay>& fields) {
    fields.Inherit<MonoSingleton<SelectedBossDisplay>>();
    fields.Required("bossNameText", &SelectedBossDisplay::_bossNameText);
    fields.Add("animationDuration", &SelectedBossDisplay::_animationDuration);
}

const std::string& SelectedBossDisplay::Text() const {
    return _bossNameText->Text();
}

void SelectedBossDisplay::Display(const std::string& bossName, int bossNumber, float iconX, bool animate) {
    // DisplayWorld switches the plate off for worlds not yet reached, so each display switches it
    // on again.
    GetSceneObject().SetActive(true);
    _bossNameText->SetText(fmt::format("{}. {}", bossNumber, bossName));
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    StopRoutine(_moveRoutine);
    // Only x follows the icon; the plate keeps its own height.
    const Vec2 target(iconX, rect->AnchoredPosition().y);
    if (!animate) {
        rect->SetAnchoredPosition(target);
        return;
    }
    _moveRoutine = StartRoutine(FastTween::Tween(
        rect->AnchoredPosition(), target, _animationDuration,
        [rect](Vec2 position) { rect->SetAnchoredPosition(position); }, EaseType::easeOutQuad));
}

void BossProgressBar::Describe(Fields<BossProgressBar>& fields) {
    fields.Inherit<MonoSingleton<BossProgressBar>>();
    fields.Required("currentWorldImage", &BossProgressBar::_currentWorldImage);
    fields.Required("nextWorldImage", &BossProgressBar::_nextWorldImage);
    fields.Add("noNextWorldSprite", &BossProgressBar::_noNextWorldSprite);
    fields.Required("bossIcons", &BossProgressBar::_bossIcons);
}

void BossProgressBar::InternalInit() {
    for (const Ref<BossIconDisplay>& icon : _bossIcons) {
        // Empty references in the list are skipped.
        if (BossIconDisplay* alive = icon.Get()) {
            alive->Clicked.Add(this, &BossProgressBar::OnIconClicked);
        }
    }
}

void BossProgressBar::OnIconClicked(BossIconDisplay& icon) {
    // A locked boss can't be chosen, and a tap on the one already chosen would only restart its
    // animation.
    if (icon.IsLocked() || &icon == _selectedIcon.Get()) {
        return;
    }
    SetBossSelected(icon.BossNumber(), true);
}

// Boss numbers start at 1 and the list at 0. With three icons, 3 gives index 2, while 0 and 4 give
// null.
BossIconDisplay* BossProgressBar::GetBossIconByBossNumber(int bossNumber) const {
    if (bossNumber < 1 || bossNumber > static_cast<int>(_bossIcons.size())) {
        return nullptr;
    }
    return _bossIcons[static_cast<size_t>(bossNumber - 1)].Get();
}

void BossProgressBar::SetBossSelected(int bossNumber, bool animate) {
    BossIconDisplay* icon = GetBossIconByBossNumber(bossNumber);
    // An invalid number returns before anything changes, so the former selection stays whole.
    if (icon == nullptr) {
        return;
    }
    _selectedBoss = bossNumber;
    icon->SetIsSelected(true, animate);
    // The comparison with the new icon matters when the same boss is selected again: without it
    // the icon would be deselected right after being selected.
    if (BossIconDisplay* previous = _selectedIcon.Get(); previous != nullptr && previous != icon) {
        previous->SetIsSelected(false, animate);
    }
    _selectedIcon = *icon;
    if (SelectedBossDisplay* plate = SelectedBossDisplay::Instance()) {
        const RectTransform* rect = icon->GetComponent<RectTransform>();
        // An icon that was never given a boss has no metadata; the plate then shows just the
        // number with an empty name.
        const std::string& name = icon->Metadata() != nullptr ? icon->Metadata()->Name() : std::string();
        plate->Display(name, bossNumber, rect != nullptr ? rect->AnchoredPosition().x : 0, animate);
    }
}

void BossProgressBar::DisplayWorld(int world) {
    const GameWorldsMetadata& worlds = GameWorldsMetadata::Instance();
    _currentWorldImage->SetSprite(worlds.LoadWorldIcon(world));
    const bool hasNext = worlds.GetMetadataByLevel(world + 1) != nullptr;
    _nextWorldImage->SetSprite(hasNext ? worlds.LoadWorldIcon(world + 1) : _noNextWorldSprite);
    if (const WorldMetadata* metadata = WorldController::GetWorldMetadata(world)) {
        const std::vector<BossMetadata>& bosses = metadata->Bosses();
        // Stops at the shorter of the two lists, so extra bosses or extra icons are left alone.
        for (size_t i = 0; i < bosses.size() && i < _bossIcons.size(); ++i) {
            if (BossIconDisplay* icon = _bossIcons[i].Get()) {
                icon->Display(bosses[i], world, static_cast<int>(i) + 1);
            }
        }
    }
    // The icons filled above have just been deselected, so the bar forgets its former choice too.
    // Otherwise OnIconClicked would ignore a tap on that icon as already selected.
    _selectedIcon = {};
    const PlayerState& state = PlayerStateController::GetState();
    // A world ahead of the player gets no selection: the plate is hidden and _selectedBoss keeps
    // its earlier value.
    if (world > state.CurrentWorld) {
        if (SelectedBossDisplay* plate = SelectedBossDisplay::Instance()) {
            plate->GetSceneObject().SetActive(false);
        }
        return;
    }
    if (world == state.CurrentWorld) {
        SetBossSelected(state.CurrentBoss(), false);
        return;
    }
    // In a world already completed the last icon is selected.
    SetBossSelected(static_cast<int>(_bossIcons.size()), false);
}

void BossProgressBar::ShowBossKilled(int bossNumber) {
    if (bossNumber < 1 || bossNumber > WorldController::BossesPerWorld) {
        Log::Error("Tried to play boss dead for invalid number: {}", bossNumber);
        return;
    }
    StartRoutine(BossKilled(bossNumber));
}

Routine BossProgressBar::BossKilled(int bossNumber) {
    MainUiManager* manager = MainUiManager::Instance();
    if (manager != nullptr) {
        manager->SetInvisibleBlockActive(true);
    }
    // Selected without animation, so the icon is at full size before its mark starts to move.
    SetBossSelected(bossNumber, false);
    if (BossIconDisplay* icon = GetBossIconByBossNumber(bossNumber)) {
        co_yield icon->AnimateUnlock();
    }
    // The manager is fetched again because it may have gone while the animation ran over several
    // frames.
    if (MainUiManager* still = MainUiManager::Instance()) {
        still->SetInvisibleBlockActive(false);
    }
    // The last boss has no successor on this bar, so the selection stays on it. After boss 1 it
    // slides to boss 2.
    if (bossNumber != WorldController::BossesPerWorld) {
        SetBossSelected(bossNumber + 1, true);
    }
}

}  // namespace rotfang
