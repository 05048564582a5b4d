/*
 * Hooks a survivor's perk into the mission once its survivor is found. BaseSurvivorAbility::Start
 * looks the survivor up and then calls StartInternal, where hit perks add a link to the player's
 * damage modifiers and room perks subscribe to the mission's RoomCleared event. The stat perk
 * changes the player's stats at once, and the level-up perk waits for the survivor's rescue before
 * it opens pickers. Rage and bonus picks run over many frames as routines, each with a flag that
 * keeps a second one from starting.
 */
#include "combat/abilities/survivor_abilities.hpp"

#include "combat/abilities/mission_screens.hpp"
#include "combat/health/damageable.hpp"
#include "combat/units/player.hpp"
#include "combat/units/survivor.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "engine/core/log.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "mission_ui/hit_stop/freeze_frame_fx_controller.hpp"
#include "missions/mission_controller.hpp"
#include "missions/pickers/picker_draws.hpp"
#include "missions/rooms/room_instance.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <algorithm>

namespace rotfang {

void BaseSurvivorAbility::Start() {
    _survivor = GetSceneObject().GetComponentInParent<Survivor>();
    if (!_survivor) {
        Log::Error("No survivr found on {}, destroying.", GetSceneObject().Name());
        // The whole object goes, not just the perk, and the return skips StartInternal. That is
        // why the StartInternal overrides use GetSurvivor without a null check.
        Destroy(GetSceneObject());
        return;
    }
    StartInternal();
}

void OnBeforePlayerHitSurvivorAbility::StartInternal() {
    if (Player* player = Player::Instance()) {
        // The lambda holds a plain pointer to this perk, so it may be called only while the perk
        // exists.
        player->AddDamageModifier([this](float damage) { return OnBeforeReceivedDamageModification(damage); }, this);
    }
}

void RoomClearedSurvivorAbility::StartInternal() {
    if (MissionController* mission = MissionController::Instance()) {
        mission->RoomCleared().Add(this, &RoomClearedSurvivorAbility::OnRoomCleared);
    }
}

void EnrageSurvivorAbility::Describe(Fields<EnrageSurvivorAbility>& fields) {
    fields.Inherit<OnBeforePlayerHitSurvivorAbility>();
    fields.Bounded("duration", &EnrageSurvivorAbility::_duration, 0.0f, 100.0f);
    fields.Add("modifiers", &EnrageSurvivorAbility::_modifiers);
    fields.Bounded("increaseSize", &EnrageSurvivorAbility::_increaseSize, 0.0f, 10.0f);
    fields.Bounded("increaseTweenSpeed", &EnrageSurvivorAbility::_increaseTweenSpeed, 0.0f, 100.0f);
    fields.Add("angryColor", &EnrageSurvivorAbility::_angryColor);
}

void EnrageSurvivorAbility::StartInternal() {
    // This override replaces the base's hook, so without the call the perk would never hear of a
    // hit.
    OnBeforePlayerHitSurvivorAbility::StartInternal();
    const Transform& model = GetSurvivor()->UnitAnimator().GetTransform();
    _startingScale = model.LocalScale();
    _enragedScale = _startingScale * (1 + _increaseSize);
    // The two lists are filled side by side: entry i of one belongs to entry i of the other, which
    // the colour tween in Grow depends on.
    _renderers.clear();
    _baseColors.clear();
    for (MeshRenderer* renderer : GetSceneObject().GetComponentsInChildren<MeshRenderer>(true)) {
        _renderers.emplace_back(*renderer);
        _baseColors.push_back(renderer->MainColor());
    }
}

float EnrageSurvivorAbility::OnBeforeReceivedDamageModification(float currentDamage) {
    if (!_isInUse) {
        StartRoutine(EnrageRoutine());
    }
    // The hit serves only as a trigger, and its damage goes on unchanged.
    return currentDamage;
}

Routine EnrageSurvivorAbility::EnrageRoutine() {
    _isInUse = true;
    UnitStatController& stats = GetSurvivor()->StatController();
    // The 1 here and the -1 after the rage form a pair over the same modifiers; changing one
    // without the other would leave the survivor's stats shifted after each rage.
    stats.ModifyStat(_modifiers, 1);
    Grow(true);
    // The shrink takes its time out of the rage, not on top of it.
    co_yield Seconds{std::max(0.0f, _duration - _increaseTweenSpeed)};
    // With the defaults the wait above is 3 - 0.5 = 2.5 seconds and the shrink takes 0.5, so the
    // stats stay raised for the full 3.
    Grow(false);
    co_yield Seconds{_increaseTweenSpeed};
    // The survivor is fetched again because it may have gone during the waits, which would leave
    // the earlier stats reference dangling.
    if (Survivor* survivor = GetSurvivor()) {
        survivor->StatController().ModifyStat(_modifiers, -1);
    }
    // Cleared only after the shrink has had its time, so a hit during it cannot start a new rage
    // on a half-shrunk model.
    _isInUse = false;
}

void EnrageSurvivorAbility::Grow(bool enraging) {
    // Both ends come from the stored scales, not from the model's present one, so repeated rages
    // cannot make it drift in size.
    const Vec3 fromScale = enraging ? _startingScale : _enragedScale;
    const Vec3 toScale = enraging ? _enragedScale : _startingScale;
    const Color fromColor = enraging ? Color::White : _angryColor;
    const Color toColor = enraging ? _angryColor : Color::White;
    // The tween keeps its own reference and tests it at each step, as the model may vanish while
    // the tween runs.
    Ref<SceneObject> model = GetSurvivor()->UnitAnimator().GetTransform().GetSceneObject();
    StartRoutine(FastTween::Tween(fromScale, toScale, _increaseTweenSpeed, [model](Vec3 scale) {
        if (model) {
            model->GetTransform().SetLocalScale(scale);
        }
    }));
    // The colour tints each renderer's own colour: white leaves it as authored.
    StartRoutine(FastTween::Tween(fromColor, toColor, _increaseTweenSpeed, [this](Color tint) {
        for (size_t i = 0; i < _renderers.size(); ++i) {
            if (MeshRenderer* renderer = _renderers[i].Get()) {
                // Starts from the stored colour each time, so tints do not pile up. A base of
                // (0.8, 0.6, 0.4) under a full red tint becomes (0.8, 0, 0).
                renderer->GetMaterial().Properties().SetColor("_MainColor", _baseColors[i] * tint);
            }
        }
    }));
}

void SavePlayerFromDeathSurvivorAbility::Describe(Fields<SavePlayerFromDeathSurvivorAbility>& fields) {
    fields.Inherit<OnBeforePlayerHitSurvivorAbility>();
    fields.Add("playerFx", &SavePlayerFromDeathSurvivorAbility::_playerFx);
    fields.Add("selfFx", &SavePlayerFromDeathSurvivorAbility::_selfFx);
    fields.Bounded("freezeFrameTime", &SavePlayerFromDeathSurvivorAbility::_freezeFrameTime, 0.0f, 60.0f);
}

float SavePlayerFromDeathSurvivorAbility::OnBeforeReceivedDamageModification(float currentDamage) {
    Player* player = Player::Instance();
    const Damageable* life = player != nullptr ? player->GetDamageable() : nullptr;
    // Damage equal to the remaining life counts as deadly: at 20 life a hit of 20 is caught, while
    // one of 19 passes through and leaves the rescue unspent.
    if (_wasUsed || life == nullptr || currentDamage < life->CurrentLife()) {
        return currentDamage;
    }
    // The freeze and both effects are optional; the rescue works without them.
    if (FreezeFrameFxController* freeze = FreezeFrameFxController::Instance()) {
        freeze->Freeze(_freezeFrameTime, true, true, false);
    }
    if (ParticleSystem* fx = _playerFx.Get()) {
        // The effect is moved to the player first, whereas the survivor's own effect plays where
        // it is.
        fx->GetTransform().SetPosition(player->GetTransform().Position());
        fx->Play();
    }
    if (ParticleSystem* fx = _selfFx.Get()) {
        fx->Play();
    }
    // Nothing here resets the flag, so the next deadly hit goes through.
    _wasUsed = true;
    return 0;
}

void HealOnRoomClearedSurvivorAbility::Describe(Fields<HealOnRoomClearedSurvivorAbility>& fields) {
    fields.Inherit<RoomClearedSurvivorAbility>();
    fields.Bounded("healAmount", &HealOnRoomClearedSurvivorAbility::_healAmount, 0.0f, 1.0f);
    fields.Add("fx", &HealOnRoomClearedSurvivorAbility::_fx);
}

void HealOnRoomClearedSurvivorAbility::OnRoomCleared() {
    if (const MissionController* mission = MissionController::Instance()) {
        const RoomInstance* room = mission->CurrentRoomInstance();
        // A room can have several types, and one angel among them is enough to skip the heal.
        // Where no current room is known, the heal goes ahead.
        if (room != nullptr && std::ranges::find(room->Types(), RoomType::Angel) != room->Types().end()) {
            return;
        }
    }
    Player* player = Player::Instance();
    Damageable* life = player != nullptr ? player->GetDamageable() : nullptr;
    if (life == nullptr) {
        return;
    }
    // The share is taken from the starting life, not the current one: 0.05 of 200 heals 10,
    // however hurt the player is.
    life->Heal(_healAmount * life->StartingLife());
    if (ParticleSystem* fx = _fx.Get()) {
        fx->Play();
    }
}

void SurvivorStatModifierAbility::Describe(Fields<SurvivorStatModifierAbility>& fields) {
    fields.Inherit<BaseSurvivorAbility>();
    fields.Add("stat", &SurvivorStatModifierAbility::_type);
    fields.Add("modifier", &SurvivorStatModifierAbility::_modifier);
}

void SurvivorStatModifierAbility::StartInternal() {
    if (Player* player = Player::Instance()) {
        player->StatController().ModifyStat(_type, _modifier);
    }
}

void LevelUpSurvivorAbility::Describe(Fields<LevelUpSurvivorAbility>& fields) {
    fields.Inherit<BaseSurvivorAbility>();
    fields.Bounded("levelAmount", &LevelUpSurvivorAbility::_levelAmount, 0, 100);
}

void LevelUpSurvivorAbility::StartInternal() {
    // A survivor that already follows someone starts the picks right away; otherwise they wait for
    // the rescue event.
    if (GetSurvivor()->Following() != nullptr) {
        StartLevelUp();
    } else {
        GetSurvivor()->Rescued.Add(this, &LevelUpSurvivorAbility::StartLevelUp);
    }
}

void LevelUpSurvivorAbility::StartLevelUp() {
    // The routine runs once, however often the survivor is rescued.
    if (_started) {
        return;
    }
    _started = true;
    StartRoutine(LevelUpRoutine());
}

Routine LevelUpSurvivorAbility::LevelUpRoutine() {
    // Checks once per frame, as the player and the weapon may turn up in later frames. The player
    // is tested first because the second test calls through it.
    while (Player::Instance() == nullptr || Player::Instance()->EquippedWeapon() == nullptr) {
        co_yield NextFrame{};
    }
    co_yield Seconds{PickerDelay};
    // Taken after the waits, during which the survivor may have gone; the title then lacks the
    // name. A survivor called Rex gives "Rex bonus ability!".
    const Survivor* survivor = GetSurvivor();
    const std::string title =
        (survivor != nullptr && survivor->Metadata() != nullptr ? survivor->Metadata()->DisplayName() : std::string()) +
        " bonus ability!";
    for (int pick = 0; pick < _levelAmount; ++pick) {
        // Looked up again for each pick, since the screens may have gone while the last one was
        // open. Ending here drops the remaining picks for good, because _started stays set.
        MissionScreens* screens = MissionScreens::Current();
        if (screens == nullptr) {
            Log::Warning("{}: no ability picker is up for the bonus picks", GetSceneObject().Name());
            co_return;
        }
        // Drawn anew for each pick, after the one before it is settled.
        std::vector<IPickable*> options =
            RandomAbilityPicker::PickRandomAbilities(Player::Instance(), false, PickerSlots);
        std::optional<Promise<>> picked = screens->ShowAbilityPickerScreen(std::move(options), title);
        // The picker is still busy with an earlier pick: the rest are dropped.
        if (!picked) {
            co_return;
        }
        // Keeps the pickers one after another. Without this wait the next round would meet a
        // picker that is still open, get no promise and end the routine.
        while (!picked->IsResolved()) {
            co_yield NextFrame{};
        }
    }
}

}  // namespace rotfang
