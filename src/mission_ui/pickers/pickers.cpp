#include "mission_ui/pickers/pickers.hpp"

#include "combat/abilities/ability_metadata.hpp"
#include "combat/health/damageable.hpp"
#include "combat/units/player.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "engine/content/value_kind_ref.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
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

PickerEvents& AbilityPickerScreen::Events() {
    static PickerEvents events;
    return events;
}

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
}

PickerEvents& WeaponPickerScreen::Events() {
    static PickerEvents events;
    return events;
}

std::optional<Promise<>> WeaponPickerScreen::DisplayMissionWeapons() {
    _isGoldenRoll = false;
    return Display(DrawOnce(), MissionWeaponTitle);
}

void WeaponPickerScreen::DisplayGoldenRoll() {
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
    SharedRandom().Shuffle(std::span<IPickable*>(epic));
    if (epic.size() > static_cast<std::size_t>(WeaponPicker::Offers)) {
        epic.resize(WeaponPicker::Offers);
    }
    return epic;
}

std::vector<IPickable*> WeaponPickerScreen::DrawOnce() const {
    if (_isGoldenRoll) {
        return GenerateGoldenRollWeapons();
    }
    return Draw ? Draw() : AsPickables(WeaponPicker::GetRandomWeapons(false));
}

std::vector<IPickable*> WeaponPickerScreen::GenerateReroll(const std::vector<IPickable*>& currentMetadata) {
    _isFreeReroll = false;
    std::vector<IPickable*> draw;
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
    _isFreeReroll = false;
    _isGoldenRoll = false;
    const auto* weapon = dynamic_cast<const WeaponMetadata*>(picked);
    Player* player = Player::Instance();
    Template* weaponTemplate = weapon != nullptr ? weapon->Weapon().Get() : nullptr;
    if (player == nullptr || weaponTemplate == nullptr) {
        Log::Error("The weapon {} was picked with no player or no weapon to equip",
                   picked != nullptr ? picked->DisplayName() : "");
        return;
    }
    SceneObject& made =
        weaponTemplate->Instantiate(ContentSystem::Current().Assets(), {.scene = player->GetSceneObject().GetScene()});
    if (BaseWeapon* equipped = made.GetComponent<BaseWeapon>()) {
        player->Equip(*equipped, weapon);
    } else {
        Log::Error("The weapon {} has no weapon on it", weapon->DisplayName());
        Destroy(made);
    }
}

}  // namespace rotfang
