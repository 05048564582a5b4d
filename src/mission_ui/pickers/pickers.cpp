/*
 * Supplies what the base screen leaves open for three kinds of picker: abilities, weapons and
 * meta-perks. The base calls DisplayInternal at each opening, GenerateReroll for a new draw, and
 * PickedInternalLogic once the choice is made and the screen is hidden. There an ability is
 * activated on the player, a weapon is instantiated and equipped, and a perk is paid for with a
 * perk point and saved. Flags such as _isStarRoom and _isGoldenRoll carry the kind of draw from
 * the opening to its rerolls, so they must be set and cleared in step with Display.
 */
#include "mission_ui/pickers/pickers.hpp"

#include "combat/abilities/ability_metadata.hpp"
#include "combat/health/damageable.hpp"
#include "combat/units/player.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "data/catalogues/meta_perk_metadata.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/record/meta_perks_state.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/content/value_kind_ref.hpp"
#include "engine/core/number_format.hpp"
#include "engine/core/run_long.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "menus/top_bar.hpp"
#include "missions/pickers/picker_draws.hpp"

#include <fmt/format.h>
#include <algorithm>

namespace rotfang {

namespace {

constexpr int AbilitySlots = 3;

std::vector<IPickable*> AsPickables(const std::vector<WeaponMetadata*>& weapons) {
    return {weapons.begin(), weapons.end()};
}

}  // namespace

void AbilityPickerScreen::Describe(Fields<AbilityPickerScreen>& fields) {
    fields.Inherit<BasePickerScreen>();
    fields.Add("healthDisplayContainer", &AbilityPickerScreen::_healthDisplayContainer);
    fields.Add("healthBarImage", &AbilityPickerScreen::_healthBarImage);
    fields.Add("healthText", &AbilityPickerScreen::_healthText);
    fields.Add("starRoomFx", &AbilityPickerScreen::_starRoomFx);
}

namespace {
/// Its own kind, so that it is torn down with the run like the rest of the run's state.
struct MetaPerkPickerEvents {
    PickerEvents events;
};
}  // namespace

PickerEvents& AbilityPickerScreen::Events() {
    static PickerEvents events;
    return events;
}

// Puts away what an earlier opening left on. Display calls this, so DisplayStarRoom has to come
// after Display or its flag and effect are lost.
void AbilityPickerScreen::DisplayInternal(const std::vector<IPickable*>& /*metadata*/) {
    if (SceneObject* fx = _starRoomFx.Get()) {
        fx->SetActive(false);
    }
    if (SceneObject* health = _healthDisplayContainer.Get()) {
        health->SetActive(false);
    }
    _isStarRoom = false;
}

void AbilityPickerScreen::DisplayStarRoom() {
    if (SceneObject* fx = _starRoomFx.Get()) {
        fx->SetActive(true);
    }
    _isStarRoom = true;
}

std::vector<IPickable*> AbilityPickerScreen::GenerateReroll(const std::vector<IPickable*>& /*currentMetadata*/) {
    return RandomAbilityPicker::PickRandomAbilities(Player::Instance(), _isStarRoom, AbilitySlots);
}

void AbilityPickerScreen::SlotFinishedSpinningInternal(const std::vector<IPickable*>& picks) {
    SceneObject* container = _healthDisplayContainer.Get();
    if (container == nullptr) {
        return;
    }
    // Runs after each set of reels has stopped, so a reroll can also hide the bar again: it is
    // shown when any choice heals or raises maximum health.
    const bool heals = std::ranges::any_of(picks, [](IPickable* pick) {
        return dynamic_cast<HealAbilityMetadata*>(pick) != nullptr ||
               dynamic_cast<IncreaseMaxHealthAbilityMetadata*>(pick) != nullptr;
    });
    const Player* player = Player::Instance();
    const Damageable* health = player != nullptr ? player->GetComponent<Damageable>() : nullptr;
    container->SetActive(heals && health != nullptr);
    if (!heals || health == nullptr) {
        return;
    }
    if (Image* bar = _healthBarImage.Get()) {
        bar->SetFillAmount(health->LifeRatio());
    }
    if (Label* text = _healthText.Get()) {
        // Life is shown at ten times its stored value: 7.5 of 10 reads 75/100.
        text->SetText(fmt::format("{:.0f}/{:.0f}", health->CurrentLife() * 10, health->StartingLife() * 10));
    }
}

void AbilityPickerScreen::PickedInternalLogic(IPickable* picked) {
    if (const auto* ability = dynamic_cast<const BaseAbilityMetadata*>(picked)) {
        if (Player* player = Player::Instance()) {
            ability->Activate(*player);
        } else {
            Log::Error("{} was picked with no player to take it", ability->DisplayName());
        }
    }
    _pickedAbilities.push_back(picked);
}

void WeaponPickerScreen::Describe(Fields<WeaponPickerScreen>& fields) {
    fields.Inherit<BasePickerScreen>();
    fields.Add("pickClip", &WeaponPickerScreen::_pickClip);
}

PickerEvents& WeaponPickerScreen::Events() {
    static PickerEvents events;
    return events;
}

std::optional<Promise<>> WeaponPickerScreen::DisplayMissionWeapons() {
    // Cleared before the draw because DrawOnce reads it and would otherwise draw epic weapons
    // again.
    _isGoldenRoll = false;
    return Display(DrawOnce(), MissionWeaponTitle);
}

void WeaponPickerScreen::DisplayGoldenRoll() {
    // Display returns nothing while an earlier opening is pending; the flag then stays as it was,
    // so that opening's rerolls keep their own kind of draw.
    if (Display(GenerateGoldenRollWeapons(), "Pick an epic weapon!")) {
        _isGoldenRoll = true;
    }
}

std::vector<IPickable*> WeaponPickerScreen::GenerateGoldenRollWeapons() {
    std::vector<IPickable*> epic;
    for (WeaponMetadata* weapon : MetadataController::Weapons()) {
        if (weapon->Rarity() == RarityType::Epic) {
            epic.push_back(weapon);
        }
    }
    // Shuffled before the cut: cutting first would offer the same leading weapons of the catalogue
    // each time. With no more epic weapons than Offers, all of them are offered.
    SharedRandom().Shuffle(std::span<IPickable*>(epic));
    if (epic.size() > static_cast<std::size_t>(WeaponPicker::Offers)) {
        epic.resize(WeaponPicker::Offers);
    }
    return epic;
}

// A golden roll comes before all else, then the Draw function when one is set, then the weapon
// picker's own draw.
std::vector<IPickable*> WeaponPickerScreen::DrawOnce() const {
    if (_isGoldenRoll) {
        return GenerateGoldenRollWeapons();
    }
    return Draw ? Draw() : AsPickables(WeaponPicker::GetRandomWeapons(false));
}

std::vector<IPickable*> WeaponPickerScreen::GenerateReroll(const std::vector<IPickable*>& currentMetadata) {
    _isFreeReroll = false;
    std::vector<IPickable*> draw;
    // Draws again until at least one weapon was not on show: after A, B and C, the draw C, A, B is
    // rejected and A, B, D is taken. An empty draw also counts as stale. The attempts are limited
    // since a small pool may hold nothing else, and the last draw is then returned as it is.
    for (int attempt = 0; attempt < MaxRerollDraws; ++attempt) {
        draw = DrawOnce();
        const bool fresh = std::ranges::any_of(draw, [&](IPickable* weapon) {
            return std::ranges::find(currentMetadata, weapon) == currentMetadata.end();
        });
        if (fresh) {
            return draw;
        }
    }
    return draw;
}

void WeaponPickerScreen::PickedInternalLogic(IPickable* picked) {
    // Cleared ahead of the checks, so the flags do not carry over to the next opening even when
    // nothing can be equipped.
    _isFreeReroll = false;
    _isGoldenRoll = false;
    const auto* weapon = dynamic_cast<const WeaponMetadata*>(picked);
    Player* player = Player::Instance();
    Template* weaponTemplate = weapon != nullptr ? weapon->Weapon().Get() : nullptr;
    // A template is only read from a real weapon, so past this check weapon is not null either.
    if (player == nullptr || weaponTemplate == nullptr) {
        Log::Error("The weapon {} was picked with no player or no weapon to equip",
                   picked != nullptr ? picked->DisplayName() : "");
        return;
    }
    SceneObject& made =
        weaponTemplate->Instantiate(ContentSystem::Current().Assets(), {.scene = player->GetSceneObject().GetScene()});
    if (BaseWeapon* equipped = made.GetComponent<BaseWeapon>()) {
        player->Equip(*equipped, weapon);
        if (_pickClip) {
            _pickClip->Play2D();
        }
    } else {
        Log::Error("The weapon {} has no weapon on it", weapon->DisplayName());
        Destroy(made);
    }
}

void MetaPerkPickerScreen::Describe(Fields<MetaPerkPickerScreen>& fields) {
    fields.Inherit<BasePickerScreen>();
    fields.Required("gemAmountText", &MetaPerkPickerScreen::_gemAmountText);
}

PickerEvents& MetaPerkPickerScreen::Events() {
    return RunLong<MetaPerkPickerEvents>().events;
}

void MetaPerkPickerScreen::ShowGems(int gems) {
    _gemAmountText->SetText(FormatNumber(gems));
}

void MetaPerkPickerScreen::SetTopBarVisible(bool visible) {
    if (TopBarUi* bar = TopBarUi::UnsafeInstance()) {
        bar->GetSceneObject().SetActive(visible);
    }
}

void MetaPerkPickerScreen::DisplayInternal(const std::vector<IPickable*>& /*metadata*/) {
    PlayerState& state = PlayerStateController::GetState();
    // Rerolls go on costing more across openings, until a perk is picked.
    RerollCount = state.MetaPerks().MetaPerkRerollCount;
    ShowGems(state.Gems());
    // Removes a listener left from an earlier opening, so that one gem change does not update the
    // label through two.
    StopFollowingGems();
    _gemsListener = state.GemsChanged.Add(this, [this](int, int to, const std::string&) { ShowGems(to); });
    SetTopBarVisible(false);
}

void MetaPerkPickerScreen::StopFollowingGems() {
    if (_gemsListener != 0) {
        PlayerStateController::GetState().GemsChanged.Remove(_gemsListener);
        _gemsListener = 0;
    }
}

std::vector<IPickable*> MetaPerkPickerScreen::GenerateReroll(const std::vector<IPickable*>& /*currentMetadata*/) {
    // This count lives in the player's state and sets the price at the next opening: with the
    // default prices, two stored rerolls open at 20. The base raises its own RerollCount for the
    // current opening.
    PlayerStateController::GetState().MetaPerks().MetaPerkRerollCount += 1;
    std::vector<IPickable*> offer;
    if (RandomMetaPerkPicker* draw = RandomMetaPerkPicker::Instance()) {
        for (MetaPerkMetadata* perk : draw->PickRandomPerks(true)) {
            offer.push_back(perk);
        }
    }
    return offer;
}

void MetaPerkPickerScreen::PickedInternalLogic(IPickable* picked) {
    PlayerState& state = PlayerStateController::GetState();
    const auto* perk = dynamic_cast<const MetaPerkMetadata*>(picked);
    if (perk == nullptr || state.PerkPoints() <= 0) {
        return;
    }
    state.SetPerkPoints(state.PerkPoints() - 1);
    state.MetaPerks().MetaPerkRerollCount = 0;
    state.MetaPerks().RefreshSeed();
    state.MetaPerks().IncrementPerk(perk->Id());
    StopFollowingGems();
    SetTopBarVisible(true);
    // Saved last, so that the spent point, the cleared count and the new perk go into the same
    // save.
    PlayerStateController::Save(false);
}

}  // namespace rotfang
