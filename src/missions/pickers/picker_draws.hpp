#pragma once

#include "data/catalogues/pickable.hpp"
#include "data/rarity/rarity_selector.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rotfang {

class MetaPerkMetadata;
class Player;
class WeaponMetadata;

/// What the ability picker offers after a cleared room: the star-room odds after a challenge room, the
/// ordinary ones after any other. The player takes no part in the draw.
class RandomAbilityPicker {
public:
    static std::vector<IPickable*> PickRandomAbilities(const Player* player, bool isStarRoom, int slots);
    static std::vector<IPickable*> PickRandomAbilities(const RaritySelector& selector,
                                                       std::span<IPickable* const> abilities, int slots,
                                                       const PickContext& context);
};

/// What the weapon picker offers at the start of a mission: the authored first choice to a new player,
/// else three drawn weapons, one of them the weapon the last boss unlocked, offered this once.
class WeaponPicker {
public:
    static constexpr int Offers = 3;

    /// `isEpicRoll` is false at every call of the game; the golden reroll draws its own offers.
    static std::vector<WeaponMetadata*> GetRandomWeapons(bool isEpicRoll);

    /// The draw over given inputs. `unlockedWeaponId` is cleared once its weapon is offered; `unlocked` is
    /// the weapon it names, or null when no weapon has that id.
    template <typename T>
    static std::vector<T*> Offer(const RaritySelector& selector, std::span<T* const> firstSelection,
                                 std::span<T* const> allWeapons, bool isNewPlayer,
                                 std::optional<std::string>& unlockedWeaponId, T* unlocked, const PickContext& context);
};

/// The base screen's three meta perks: the same three each time it opens, until a reroll or a claim
/// draws a new seed.
class RandomMetaPerkPicker : public MonoSingleton<RandomMetaPerkPicker> {
public:
    static constexpr int Offers = 3;

    static void Describe(Fields<RandomMetaPerkPicker>& fields) {
        fields.Inherit<MonoSingleton<RandomMetaPerkPicker>>();
    }

    std::vector<MetaPerkMetadata*> PickRandomPerks(bool refreshSeed);

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
};

/// Whether a stored id names nothing: absent, empty or only white space.
bool IsBlankId(const std::optional<std::string>& id);

template <typename T>
std::vector<T*> WeaponPicker::Offer(const RaritySelector& selector, std::span<T* const> firstSelection,
                                    std::span<T* const> allWeapons, bool isNewPlayer,
                                    std::optional<std::string>& unlockedWeaponId, T* unlocked,
                                    const PickContext& context) {
    if (isNewPlayer) {
        return {firstSelection.begin(), firstSelection.end()};
    }
    std::vector<T*> offers = selector.Pick(allWeapons, Offers, true, true, context);
    if (IsBlankId(unlockedWeaponId)) {
        return offers;
    }
    unlockedWeaponId.reset();
    // An id that names no weapon would put an empty card on the reels: the draw stands as it is.
    if (unlocked == nullptr) {
        return offers;
    }
    // Drawn already, it is not offered twice.
    if (offers.empty()) {
        offers.push_back(unlocked);
    } else if (std::ranges::find(offers, unlocked) == offers.end()) {
        offers.front() = unlocked;
    }
    std::vector<std::pair<float, T*>> keyed;
    keyed.reserve(offers.size());
    for (T* offer : offers) {
        keyed.emplace_back(context.random.Value(), offer);
    }
    std::ranges::sort(keyed, [](const auto& a, const auto& b) { return a.first < b.first; });
    offers.clear();
    for (const auto& [key, offer] : keyed) {
        offers.push_back(offer);
    }
    return offers;
}

}  // namespace rotfang
