/*
 * Turns a chest the player owns into coins, gems and cards. The opening checks that there is one,
 * rolls the contents, spends the chest, credits what was rolled, then saves and announces it. The
 * roll itself reads the player's state and advances the shared random generator, so the order of
 * its draws decides what a given seed yields.
 */
#include "data/economy/chest_meta_controller.hpp"

#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/slot_probabilities.hpp"
#include "data/economy/game_catalogue.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/run_long.hpp"
#include "engine/scene/application.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <algorithm>

namespace rotfang {

namespace {

struct ChestEvents {
    Event<const ChestOpenResult&> opened;
};

ItemKind KindOf(const BasePlayerProgressionMetadata& item) {
    return item.Type() == MetaProgressionItemType::Weapon ? ItemKind::Weapon : ItemKind::Survivor;
}

}  // namespace

Event<const ChestOpenResult&>& ChestMetaController::ChestOpened() {
    return RunLong<ChestEvents>().opened;
}

std::optional<ChestOpenResult> ChestMetaController::TryOpenChest(RarityType rarity) {
    PlayerState& state = PlayerStateController::GetState();
    if (state.GetChestAmount(rarity) <= 0) {
        return std::nullopt;
    }
    // Roll before the chest is spent: an authoring error in the table must not cost the player the chest.
    ChestOpenResult result = GenerateChestOpenResult(rarity);
    if (!state.TryOpenChest(rarity)) {
        return std::nullopt;
    }
    ChestContents contents{.gems = result.Gems, .coins = result.Coins, .cards = {}};
    // The result points at the items themselves, while the record is credited by kind and id.
    for (const auto& [item, count] : result.GainedCards) {
        contents.cards.push_back({KindOf(*item), item->Id(), count});
    }
    state.ProcessChestOpening(contents);
    PlayerStateController::Save(false);
    // Told last, so that listeners find the contents already credited.
    SafeInvoke(ChestOpened(), result);
    return result;
}

ChestOpenResult ChestMetaController::GenerateChestOpenResult(RarityType rarity) {
    const ChestMetadata& table = SlotProbabilities::Instance().GetChestMetadata(rarity);
    Random& random = SharedRandom();
    PlayerState& state = PlayerStateController::GetState();

    ChestOpenResult result;
    result.Type = rarity;
    result.Coins = table.Coins().GetRandomResult(random);
    result.Gems = table.Gems().GetRandomResult(random);

    // Both slot counts are drawn before any item is picked; moving either draw changes what a seed
    // gives.
    const int weaponSlots = RollAmount(table.WeaponTypes());
    const int survivorSlots = RollAmount(table.SurvivorTypes());

    if (weaponSlots > 0) {
        std::vector<WeaponMetadata*> candidates;
        for (WeaponMetadata* weapon : MetadataController::Weapons()) {
            if (weapon->CanFindInChests(state.CurrentWorld)) {
                candidates.push_back(weapon);
            }
        }
        PlayerPickRecord record(state);
        const PickContext context{record, random};
        const std::vector<WeaponMetadata*> picked = table.RaritySelector()->Pick<WeaponMetadata>(
            std::span<WeaponMetadata* const>(candidates), weaponSlots, true, false, context);
        for (WeaponMetadata* weapon : picked) {
            // A picked rarity without an amount makes this lookup throw, which ends the roll
            // before the opening has spent the chest.
            const int cards = table.WeaponAmountByRarity().at(weapon->Rarity()).GetRandomResult(random);
            result.GainedCards.emplace_back(weapon, cards);
        }
    }

    if (survivorSlots > 0) {
        // Each eligible survivor gets a random key, and sorting by it shuffles them, so the first
        // ones taken are a random choice without repeats. Keys 0.7, 0.2 and 0.5 with two slots
        // take the second and the third.
        std::vector<std::pair<float, SurvivorMetadata*>> keyed;
        for (SurvivorMetadata* survivor : MetadataController::Survivors()) {
            if (survivor->CanFindInChests(state.CurrentWorld)) {
                keyed.emplace_back(random.Value(), survivor);
            }
        }
        std::ranges::sort(keyed, [](const auto& a, const auto& b) { return a.first < b.first; });
        // With more slots than eligible survivors, each of them is taken once.
        const size_t taken = std::min(keyed.size(), static_cast<size_t>(survivorSlots));
        for (size_t i = 0; i < taken; ++i) {
            result.GainedCards.emplace_back(keyed[i].second, table.SurvivorAmountPerCard().GetRandomResult(random));
        }
    }
    return result;
}

int ChestMetaController::RollAmount(std::span<const float> chances) {
    Random& random = SharedRandom();
    int slots = 0;
    for (const float chance : chances) {
        // A draw equal to the chance still wins. Chances 1, 0.5 and 0.2 with draws 0.3 and 0.6
        // give one slot, and nothing is drawn for the third chance.
        if (random.Value() > chance) {
            break;
        }
        ++slots;
    }
    return slots;
}

void ChestMetaController::Debugger() {
    constexpr std::uint64_t DebugSeed = 4;
    // The generator is shared, so rolls made after this one go on from the same seed.
    SharedRandom().SetSeed(DebugSeed);
    GenerateChestOpenResult(RarityType::Legendary);
}

}  // namespace rotfang
