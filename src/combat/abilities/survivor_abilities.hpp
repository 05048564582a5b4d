#pragma once

#include "data/catalogues/stat_modifier.hpp"
#include "data/catalogues/stat_type.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

#include <vector>

namespace rotfang {

class MeshRenderer;
class ParticleSystem;
class Survivor;

/// The perk a survivor brings into a mission, on the survivor's template. It finds its survivor when it
/// starts and then hooks itself into the player, the mission or the survivor.
class BaseSurvivorAbility : public Component {
public:
    static void Describe(Fields<BaseSurvivorAbility>& /*fields*/) {}

    void Start() override;
    virtual void AssertSetupValidity() const {}

    Survivor* GetSurvivor() const { return _survivor.Get(); }

protected:
    virtual void StartInternal() = 0;

private:
    Ref<Survivor> _survivor;
};

/// A perk that sees every hit on the player before it lands, as a link at the end of the player's damage
/// chain.
class OnBeforePlayerHitSurvivorAbility : public BaseSurvivorAbility {
public:
    static void Describe(Fields<OnBeforePlayerHitSurvivorAbility>& fields) { fields.Inherit<BaseSurvivorAbility>(); }

    /// The damage to go on with.
    virtual float OnBeforeReceivedDamageModification(float currentDamage) = 0;

protected:
    void StartInternal() override;
};

/// A perk that acts when a room of the mission is cleared; idle where no mission runs.
class RoomClearedSurvivorAbility : public BaseSurvivorAbility {
public:
    static void Describe(Fields<RoomClearedSurvivorAbility>& fields) { fields.Inherit<BaseSurvivorAbility>(); }

    virtual void OnRoomCleared() = 0;

protected:
    void StartInternal() override;
};

/// A hit on the player enrages the survivor for a while: it grows, reddens and fights harder. Hits during
/// the rage neither restart nor lengthen it.
class EnrageSurvivorAbility final : public OnBeforePlayerHitSurvivorAbility {
public:
    static void Describe(Fields<EnrageSurvivorAbility>& fields);

    float OnBeforeReceivedDamageModification(float currentDamage) override;
    bool IsInUse() const { return _isInUse; }

protected:
    void StartInternal() override;

private:
    Routine EnrageRoutine();
    /// Starts the scale and colour tweens toward the rage or back.
    void Grow(bool enraging);

    float _duration = 3;
    std::vector<StatModifier> _modifiers;
    float _increaseSize = 0.2f;
    float _increaseTweenSpeed = 0.5f;
    Color _angryColor{1, 0, 0, 1};

    bool _isInUse = false;
    Vec3 _startingScale{1};
    Vec3 _enragedScale{1};
    std::vector<Ref<MeshRenderer>> _renderers;
    std::vector<Color> _baseColors;  ///< Each renderer's colour as authored, which the rage tints.
};

/// Once a mission, a hit that would kill the player is swallowed whole, with a long hit-stop.
class SavePlayerFromDeathSurvivorAbility final : public OnBeforePlayerHitSurvivorAbility {
public:
    static void Describe(Fields<SavePlayerFromDeathSurvivorAbility>& fields);

    float OnBeforeReceivedDamageModification(float currentDamage) override;
    bool WasUsed() const { return _wasUsed; }

private:
    Ref<ParticleSystem> _playerFx;
    Ref<ParticleSystem> _selfFx;
    float _freezeFrameTime = 5;
    bool _wasUsed = false;
};

/// Heals the player a little after every cleared room but the angel's.
class HealOnRoomClearedSurvivorAbility final : public RoomClearedSurvivorAbility {
public:
    static void Describe(Fields<HealOnRoomClearedSurvivorAbility>& fields);

    void OnRoomCleared() override;

private:
    float _healAmount = 0.05f;
    Ref<ParticleSystem> _fx;
};

/// A lasting bonus to one stat of the player, given when the survivor starts.
class SurvivorStatModifierAbility final : public BaseSurvivorAbility {
public:
    static void Describe(Fields<SurvivorStatModifierAbility>& fields);

protected:
    void StartInternal() override;

private:
    StatType _type = StatType::AttackPower;
    float _modifier = 0;
};

/// Extra ability picks once the survivor fights beside the player and the player holds a weapon.
class LevelUpSurvivorAbility final : public BaseSurvivorAbility {
public:
    static constexpr int PickerSlots = 3;
    static constexpr float PickerDelay = 0.25f;

    static void Describe(Fields<LevelUpSurvivorAbility>& fields);

protected:
    void StartInternal() override;

private:
    Routine LevelUpRoutine();
    void StartLevelUp();

    int _levelAmount = 1;
    bool _started = false;
};

}  // namespace rotfang
