/*
 * Gives each kind of pickup its effect on being taken. Coins, gems and chests are credited through
 * the loot ledger, a health pack heals the player directly, and a stat upgrade only carries its
 * values for the player to read. The player, sound manager and chest display are looked up at the
 * moment of use, and the step that needs one is skipped when it is absent. The health pack also
 * reacts to touch, and so decides itself when it is collected.
 */
#include "combat/pickups/items.hpp"

#include "combat/health/damageable.hpp"
#include "combat/pickups/loot_ledger.hpp"
#include "combat/units/player.hpp"
#include "data/catalogues/game_worlds_metadata.hpp"
#include "data/record/economy_types.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "mission_ui/displays/gain_displays.hpp"
#include "missions/loot/loot_container.hpp"
#include "toolkit/sound/sound_manager.hpp"

namespace rotfang {

void Item::Describe(Fields<Item>& fields) {
    fields.Add("collectSound", &Item::_collectSound);
}

void Item::PlayCollectSound() {
    SoundManager* sounds = SoundManager::Instance();
    if (sounds == nullptr || _collectSound.Get() == nullptr) {
        return;
    }
    PlayAudioRequest request(_collectSound.Get());
    request.Position = GetTransform().Position();
    sounds->PlayClipAtPoint(request);
}

void CoinsItem::Describe(Fields<CoinsItem>& fields) {
    // Brings in the fields of the base classes, the collect sound among them; the other items do
    // the same.
    fields.Inherit<ConsumableItem>();
    fields.Add("coinAmount", &CoinsItem::_coinAmount);
}

int CoinsItem::CoinAmount(float lootModifier, int worldProgress) const {
    // Each step of progress adds a tenth of the base amount. For 10 coins, progress 5 and a loot
    // modifier of 1.5 this gives 1.5 * 10 = 15, then 22.5, and the cast drops the fraction once at
    // the end: 22.
    const float scaled =
        (1 + static_cast<float>(worldProgress) * WorldProgressCoinModifier) * static_cast<float>(_coinAmount);
    return static_cast<int>(lootModifier * scaled);
}

void CoinsItem::Consume() {
    Player* player = Player::Instance();
    // The loot modifier is one of the player's stats, so without a player no coins are credited.
    if (player == nullptr) {
        return;
    }
    const PlayerState& state = PlayerStateController::GetState();
    const int progress = WorldController::GetTotalEffectiveWorldsProgress(state.CurrentWorld, state.CurrentBoss());
    const int amount = CoinAmount(player->StatController().GetStatModifier(StatType::LootModifier), progress);
    LootLedger::GainedLoot(LootType::Resource, static_cast<int>(ResourceType::Coins), amount);
}

void GemItem::Describe(Fields<GemItem>& fields) {
    fields.Inherit<ConsumableItem>();
    fields.Add("amount", &GemItem::_amount);
}

void GemItem::Consume() {
    // Credited exactly as set, with neither the loot modifier nor world progress applied.
    LootLedger::GainedLoot(LootType::Resource, static_cast<int>(ResourceType::Gems), _amount);
}

void ChestLootItem::Describe(Fields<ChestLootItem>& fields) {
    fields.Inherit<ConsumableItem>();
    fields.Add("type", &ChestLootItem::_type);
}

void ChestLootItem::Consume() {
    LootLedger::GainedLoot(LootType::Chest, static_cast<int>(_type), 1);
    // The chest is already in the ledger by now, so a scene without this display loses only the
    // announcement.
    if (ChestFoundDisplay* found = ChestFoundDisplay::Instance()) {
        found->Display(_type);
    }
}

void HealthPack::Describe(Fields<HealthPack>& fields) {
    fields.Inherit<ConsumableItem>();
    fields.Add("healAmount", &HealthPack::_healAmount);
}

void HealthPack::Consume() {
    if (Player* player = Player::Instance()) {
        if (Damageable* health = player->GetDamageable()) {
            // The amount is a share: 0.5 on a maximum of 200 restores up to 100, and a dead player
            // is not revived by it.
            health->HealRelative(_healAmount);
        }
    }
}

void HealthPack::OnTriggerEnter(Collider& /*other*/) {
    Player* player = Player::Instance();
    const Damageable* health = player != nullptr ? player->GetDamageable() : nullptr;
    // At full life the pack stays for later.
    if (health == nullptr || health->LifeRatio() >= 1) {
        return;
    }
    // The container that carries the pack flies it to the player; a pack laid loose is taken at once.
    if (auto* container = GetSceneObject().GetComponentInParent<AutoCollectedLootContainer>()) {
        container->ForceCollect();
        return;
    }
    player->PickUp(*this);
    // Recycled last, because the player still needs the pack's contents while picking it up.
    Recycle();
}

void StatUpgradeItem::Describe(Fields<StatUpgradeItem>& fields) {
    fields.Inherit<Item>();
    // There is no consume step in this item: the stat and amount are authored data that the player
    // reads through the getters.
    fields.Add("upgradedStat", &StatUpgradeItem::_upgradedStat);
    fields.Add("amount", &StatUpgradeItem::_amount);
}

}  // namespace rotfang
