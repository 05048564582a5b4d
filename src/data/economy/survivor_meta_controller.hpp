#pragma once

#include "data/record/economy_types.hpp"
#include "engine/core/event.hpp"
#include "engine/core/guid.hpp"
#include "engine/core/routine.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rotfang {

class BasePlayerProgressionState;
class PlayerSurvivorState;
class SurvivorMetadata;

/// The menu's rules over survivors: it ticks each survivor's recharge once a second, tells listeners of a
/// survivor how many seconds are left, and levels survivors up or recharges them at once for gems.
class SurvivorMetaController final : public MonoSingleton<SurvivorMetaController> {
public:
    using SurvivorEnergyTickDelegate = std::function<void(const SurvivorMetadata&, int nextEnergyInSeconds)>;
    using SurvivorModifiedCallback = std::function<void(const SurvivorMetadata&)>;

    static void Describe(Fields<SurvivorMetaController>& fields);

    /// A survivor's state and the gems paid for its recharge.
    static Event<PlayerSurvivorState&, int>& SurvivorHealed();
    static Event<BasePlayerProgressionState&>& SurvivorUpgraded();

    /// Raised whenever a survivor's state changed here.
    Event<const SurvivorMetadata&> SurvivorModified;

    /// Adds a listener for a survivor of the catalogue and ticks that survivor at once. Gives the number that
    /// removes it again; 0, adding nothing, for an empty listener or a survivor outside the catalogue.
    int AddSurvivorTickEventListener(const Guid& survivorId, SurvivorEnergyTickDelegate listener);
    void RemoveSurvivorTickEventListener(const Guid& survivorId, int listener);
    int AddSurvivorModifiedEventListener(const Guid& survivorId, SurvivorModifiedCallback callback);
    void RemoveSurvivorModifiedEventListener(const Guid& survivorId, int listener);

    int GetCoinsPriceForSurvivor(const Guid& survivorId) const;
    /// Gems for an immediate recharge; 0 for a charged survivor or one whose recharge is due.
    int GetHealPriceForSurvivor(const Guid& survivorId) const;
    /// Checks the cards, then the coins; changes nothing unless both allow it. Survivors have no level cap.
    MetaActionResultType TryLevelUp(const Guid& survivorId);
    /// True when no payment was needed or it was made; false, changing nothing, when the gems are short.
    bool TryHealSurvivor(const Guid& survivorId);

    void TickSurvivor(const SurvivorMetadata& survivor);
    void TickAllSurvivors();

    void OnEnabled() override;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override;

private:
    Routine TickSurvivors();
    void InvokeSurvivorModifiedEvent(const SurvivorMetadata& survivor);

    int _survivorFullHealGemCost = 15;
    RoutineId _tickRoutine = 0;
    template <typename F>
    struct Listener {
        int id;
        F call;
    };

    /// Listeners by survivor id text, in the order added.
    std::map<std::string, std::vector<Listener<SurvivorEnergyTickDelegate>>> _tickListeners;
    std::map<std::string, std::vector<Listener<SurvivorModifiedCallback>>> _survivorModifiedListeners;
    int _lastListener = 0;
};

}  // namespace rotfang
