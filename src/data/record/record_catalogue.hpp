#pragma once

#include "engine/core/guid.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rotfang {

class BaseQuest;

/// A weapon of the catalogue as a new record needs it.
struct StartingWeapon {
    Guid id;
    bool unlockedAtStart = false;
};

/// Which catalogue an upgradable item belongs to.
enum class ItemKind { Weapon, Survivor };

/// What the player's record reads of the authored catalogues: the items a new record starts with, the
/// number of worlds, the experience formulas and the meta perks' steps. The catalogues provide one for
/// the run; tests give small ones of their own.
class RecordCatalogue {
public:
    virtual ~RecordCatalogue() = default;

    /// Makes the catalogue the one the run's record reads; it must outlive that use.
    static void Use(const RecordCatalogue& catalogue);
    /// The catalogue in use; throws when none was given.
    static const RecordCatalogue& Current();

    virtual int WorldCount() const = 0;
    /// In catalogue order.
    virtual std::vector<StartingWeapon> Weapons() const = 0;
    virtual std::vector<Guid> Survivors() const = 0;
    /// The quest definitions, in catalogue order.
    virtual std::vector<Guid> Quests() const = 0;
    /// A new quest of a definition for a player who completed it `timesCompleted` times; none when the
    /// definition is not in the catalogue.
    virtual std::unique_ptr<BaseQuest> CreateQuestInstance(const Guid& id, int timesCompleted) const = 0;
    /// A definition's asset name, for messages.
    virtual std::string QuestName(const Guid& id) const = 0;
    /// Experience the player needs to go from `level` to the next.
    virtual int PlayerXpRequirement(int level) const = 0;
    /// Cards an item needs to go from `level` to the next; none when the item is not in the catalogue.
    virtual std::optional<int> CardsForNextLevel(ItemKind kind, const Guid& id, int level) const = 0;
    /// The stat bonus of one pick of a meta perk; none when the perk is not in the catalogue.
    virtual std::optional<float> MetaPerkStep(const Guid& id) const = 0;
};

}  // namespace rotfang
