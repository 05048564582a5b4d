/*
 * Runs the player's death from the health event to either a revive or the final loss. OnPlayerDied
 * counts the death and starts the OfferRevive routine, which waits, checks CanRevive and asks the
 * revival offer for an answer. A refused, failed or unset offer and an accepted one all end in
 * OnReviveAnswer, which alone restores the player and takes the gems. The free-revive flag is set
 * before the offer and read again when the answer arrives.
 */
#include "missions/death/player_death_controller.hpp"

#include "combat/health/damageable.hpp"
#include "combat/units/player.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "toolkit/core/safe_invoke.hpp"

namespace rotfang {

void PlayerDeathController::Describe(Fields<PlayerDeathController>& fields) {
    fields.Inherit<MonoSingleton<PlayerDeathController>>();
    fields.Bounded("revivalGemCost", &PlayerDeathController::_revivalGemCost, 0, 100'000);
    fields.Bounded("maxRevivalsPerGame", &PlayerDeathController::_maxRevivalsPerGame, 0, 100);
    fields.Add("deathDelayTime", &PlayerDeathController::_deathDelayTime);
    fields.Add("invinsibilityTimeAfterRevive", &PlayerDeathController::_invinsibilityTimeAfterRevive);
}

Event<int>& PlayerDeathController::Revived() {
    return RunLong<Event<int>>();
}

void PlayerDeathController::Start() {
    Player* player = Player::Instance();
    Damageable* health = player != nullptr ? player->GetDamageable() : nullptr;
    if (health == nullptr) {
        Log::Error("PlayerDeathController found no player to watch");
        return;
    }
    health->Died.Add(this, &PlayerDeathController::OnPlayerDied);
}

bool PlayerDeathController::CanRevive() const {
    // The current death is already counted when this runs from OfferRevive. With a maximum of 1,
    // the first death passes as 1 >= 1 and the second fails as 1 >= 2.
    return _maxRevivalsPerGame >= _deathCount && PlayerStateController::GetState().Gems() >= _revivalGemCost;
}

void PlayerDeathController::OnPlayerDied(Damageable& /*damageable*/) {
    _deathCount += 1;
    StartRoutine(OfferRevive());
}

Routine PlayerDeathController::OfferRevive() {
    co_yield Seconds{_deathDelayTime};
    if (!CanRevive()) {
        SafeInvoke(PlayerPermaDead);
        co_return;
    }
    const PlayerState& state = PlayerStateController::GetState();
    // Stored in a member because the answer may come much later, and the price shown and the gems
    // taken must follow the same decision.
    _isFreeRevive = state.CurrentWorld == 1 && state.CurrentBoss() == 1;
    if (!_revivalOffer) {
        OnReviveAnswer(false);
        co_return;
    }
    _revivalOffer(_isFreeRevive ? 0 : _revivalGemCost)
        .Then(this, [this](bool didRevive) { OnReviveAnswer(didRevive); })
        .Catch([this](const std::exception_ptr&) {
            Log::Error("The revive offer failed; the player stays dead");
            OnReviveAnswer(false);
        });
}

void PlayerDeathController::OnReviveAnswer(bool didRevive) {
    // Holds the latest answer, so it stays true after a revive until another answer replaces it;
    // the difficulty controller reads it for each new room.
    _didRevive = didRevive;
    if (!didRevive) {
        SafeInvoke(PlayerPermaDead);
        return;
    }
    if (Player* player = Player::Instance()) {
        player->UnitAnimator().TriggerRevive();
        if (Damageable* health = player->GetDamageable()) {
            health->HealToFullHealth();
        }
        player->SetInvincible(_invinsibilityTimeAfterRevive, true);  // with the shield showing
        player->EnableColliders();
        player->SetEnabled(true);
    }
    if (!_isFreeRevive) {
        PlayerStateController::GetState().RemoveGems(_revivalGemCost, "Revive");
        PlayerStateController::Save(false);
    }
    SafeInvoke(Revived(), _revivalGemCost);
}

}  // namespace rotfang
