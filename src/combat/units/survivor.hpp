#pragma once

#include "combat/units/humanoid.hpp"

namespace rotfang {

class NavigationUnit;
class PlayerSurvivorState;
class SurvivorMetadata;

/// A rescued companion: a humanoid with its own gun that walks after the unit it follows, takes that
/// unit's target and shoots at it whenever the unit stands still. Nothing hurts it; its stored level
/// sharpens its aim and hands.
class Survivor : public Humanoid {
public:
    static constexpr float FollowCheckInterval = 0.5f;

    static void Describe(Fields<Survivor>& fields);

    void AssertSetupValidity() override;
    bool IsInvincible() const override { return true; }

    /// Called right after the survivor is made. Without a stored state it has no place in the mission
    /// and goes again.
    void Bind(const SurvivorMetadata* metadata, PlayerSurvivorState* state);
    void Follow(BaseUnit& rescuer);
    /// Puts a survivor into its waiting pose, facing the player.
    void FlagAsRescueSurvivor();
    /// A waiting survivor joins the player, or the given unit.
    void Rescue();
    void Rescue(BaseUnit& rescuer);
    /// Shows this survivor being found, for a room's wiring or a sequence's signal to call.
    void Found();

    bool IsMale() const { return _isMale; }
    BaseUnit* Following() const { return _following.Get(); }
    const SurvivorMetadata* Metadata() const { return _metadata; }
    PlayerSurvivorState* State() const { return _state; }
    bool DidRescue() const { return _didRescue; }

    Event<> Rescued;

protected:
    void StartInternal() override;
    /// A survivor left outside the room comes back beside the player, on the nearest free spot.
    void EnforceRoomBounds(RoomInstance& room) override;
    void FixedUpdateInternal() override;

private:
    void ApplyLevelModifiers();
    void TryFollowRescuer();

    float _tooCloseFollowDistance = 2;
    float _minFollowDistance = 4;
    float _startingFollowDistance = 3;
    bool _isMale = true;

    Ref<BaseUnit> _following;
    PlayerSurvivorState* _state = nullptr;
    const SurvivorMetadata* _metadata = nullptr;
    Ref<NavigationUnit> _navigationUnit;
    bool _didRescue = false;
    RoutineId _followRoutine = 0;
};

}  // namespace rotfang
