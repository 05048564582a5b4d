#pragma once

#include "engine/core/event.hpp"
#include "engine/core/promise.hpp"
#include "engine/core/ref.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <functional>

namespace rotfang {

class Damageable;

/// What happens when the player dies in a mission: after a moment, one revive may be offered for gems;
/// without it the player is dead for good and the mission is lost.
class PlayerDeathController : public MonoSingleton<PlayerDeathController> {
public:
    /// Shows the revive offer at a price and answers whether the player took it.
    using RevivalOffer = std::function<Promise<bool>(int price)>;

    static void Describe(Fields<PlayerDeathController>& fields);

    void Start() override;

    /// The revive screen that asks the player; until one is set, every offer is declined.
    void SetRevivalOffer(RevivalOffer offer) { _revivalOffer = std::move(offer); }

    /// A revive is left this mission and the record holds the gems for it.
    bool CanRevive() const;
    int DeathCount() const { return _deathCount; }
    bool DidRevive() const { return _didRevive; }
    int RevivalGemCost() const { return _revivalGemCost; }

    Event<> PlayerPermaDead;
    /// With the configured cost, also for a free revive.
    static Event<int>& Revived();

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void OnPlayerDied(Damageable& damageable);
    Routine OfferRevive();
    void OnReviveAnswer(bool didRevive);

    int _revivalGemCost = 30;
    int _maxRevivalsPerGame = 1;
    float _deathDelayTime = 1.5f;
    float _invinsibilityTimeAfterRevive = 3;
    bool _isFreeRevive = false;
    int _deathCount = 0;
    bool _didRevive = false;
    RevivalOffer _revivalOffer;
};

}  // namespace rotfang
