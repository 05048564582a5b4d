#pragma once

#include "data/catalogues/pickable.hpp"
#include "data/record/record_catalogue.hpp"

namespace rotfang {

class PlayerState;

/// The record's view of the authored catalogues: weapons, survivors, quests, worlds, the progression
/// formulas and the meta perks, read through their controllers on each call.
class GameRecordCatalogue final : public RecordCatalogue {
public:
    int WorldCount() const override;
    std::vector<StartingWeapon> Weapons() const override;
    std::vector<Guid> Survivors() const override;
    std::vector<Guid> Quests() const override;
    std::unique_ptr<BaseQuest> CreateQuestInstance(const Guid& id, int timesCompleted) const override;
    std::string QuestName(const Guid& id) const override;
    int PlayerXpRequirement(int level) const override;
    std::optional<int> CardsForNextLevel(ItemKind kind, const Guid& id, int level) const override;
    std::optional<float> MetaPerkStep(const Guid& id) const override;
};

/// What the rolls read and write of the player's record.
class PlayerPickRecord final : public PickRecord {
public:
    explicit PlayerPickRecord(PlayerState& state) : _state(&state) {}

    RaritySelectorData& GetRaritySelectorDataBySelectorId(const Guid& selectorId) override;
    /// Asking after an item of the catalogue gives it a stored state, as every read of an item's state does.
    int GetItemLevel(const Guid& itemId) const override;
    float GetPerkEffects(const Guid& perkId) const override;

private:
    PlayerState* _state;
};

/// Makes the authored catalogues the ones the run's record reads. The game calls it once at start-up.
void UseGameCatalogues();

}  // namespace rotfang
