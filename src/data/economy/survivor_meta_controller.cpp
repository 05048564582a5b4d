/*
 * Recharges survivors' energy from elapsed clock time and sells upgrades and instant recharges
 * against the player's record. A routine calls TickSurvivor for each catalogue survivor every real
 * second; that works out the ticks passed since the stored time, sends the countdown to tick
 * listeners and, when a tick is due, adds energy and raises the modified events. InternalInit must
 * have created the listener lists before the first tick. Purchases check the price first, then
 * change the record, save, and only then notify.
 */
#include "data/economy/survivor_meta_controller.hpp"

#include "data/catalogues/metadata_controller.hpp"
#include "data/formulas/progression_formula.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/run_long.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/timing/realtime_tick_calculator.hpp"

#include <cmath>
#include <stdexcept>

namespace rotfang {

namespace {

// Kept in RunLong storage and not in the controller, so the static accessors can hand these events
// out without an instance, and InternalOnDestroy does not clear them.
struct SurvivorEvents {
    Event<PlayerSurvivorState&, int> healed;
    Event<BasePlayerProgressionState&> upgraded;
};

const SurvivorMetadata& FindSurvivor(const Guid& survivorId) {
    const SurvivorMetadata* survivor = MetadataController::GetSurvivorMetadata(survivorId);
    if (survivor == nullptr) {
        throw std::invalid_argument("No survivor of the catalogue has that id");
    }
    return *survivor;
}

TimeSpan TickDuration(const SurvivorMetadata& survivor) {
    return std::chrono::seconds(survivor.EnergyTickDuration());
}

}  // namespace

void SurvivorMetaController::Describe(Fields<SurvivorMetaController>& fields) {
    fields.Inherit<MonoSingleton<SurvivorMetaController>>();
    fields.Add("survivorFullHealGemCost", &SurvivorMetaController::_survivorFullHealGemCost);
}

Event<PlayerSurvivorState&, int>& SurvivorMetaController::SurvivorHealed() {
    return RunLong<SurvivorEvents>().healed;
}

Event<BasePlayerProgressionState&>& SurvivorMetaController::SurvivorUpgraded() {
    return RunLong<SurvivorEvents>().upgraded;
}

void SurvivorMetaController::InternalInit() {
    for (const SurvivorMetadata* survivor : MetadataController::Survivors()) {
        // Indexing creates an empty list per survivor. The lists must exist before
        // TickAllSurvivors, because TickSurvivor reads them with at(), which throws for a missing
        // key, and the Add methods refuse a survivor without one.
        _tickListeners[survivor->Id().ToString()];
        _survivorModifiedListeners[survivor->Id().ToString()];
    }
    TickAllSurvivors();
}

void SurvivorMetaController::OnEnabled() {
    // A routine ends with its object's activity, and may not start on an inactive one: the ticking
    // follows the object, however it was first found.
    StopRoutine(_tickRoutine);
    _tickRoutine = StartRoutine(TickSurvivors());
}

void SurvivorMetaController::InternalOnDestroy() {
    _tickListeners.clear();
    _survivorModifiedListeners.clear();
    SurvivorModified.Clear();
}

Routine SurvivorMetaController::TickSurvivors() {
    // Real seconds: the shows that speed up or stop game time leave the recharges alone.
    while (true) {
        // Ticks before the first wait, so an object that is enabled again catches up at once.
        TickAllSurvivors();
        co_yield RealSeconds{1};
    }
}

int SurvivorMetaController::AddSurvivorTickEventListener(const Guid& survivorId, SurvivorEnergyTickDelegate listener) {
    const auto list = _tickListeners.find(survivorId.ToString());
    if (!listener || list == _tickListeners.end()) {
        return 0;
    }
    // Both kinds of listener draw from one counter that is raised before use. Numbers therefore
    // start at 1, and 0 stays free to mean that nothing was added.
    list->second.push_back({++_lastListener, std::move(listener)});
    // Gives the new listener its first countdown without waiting for the next second. Listeners
    // already on this survivor are called as well, and none is called when the energy is full.
    TickSurvivor(FindSurvivor(survivorId));
    return _lastListener;
}

// An unknown survivor or number is ignored, so passing the 0 of a refused listener removes
// nothing.
void SurvivorMetaController::RemoveSurvivorTickEventListener(const Guid& survivorId, int listener) {
    if (const auto list = _tickListeners.find(survivorId.ToString()); list != _tickListeners.end()) {
        std::erase_if(list->second, [listener](const auto& entry) { return entry.id == listener; });
    }
}

int SurvivorMetaController::AddSurvivorModifiedEventListener(const Guid& survivorId,
                                                             SurvivorModifiedCallback callback) {
    const auto list = _survivorModifiedListeners.find(survivorId.ToString());
    if (!callback || list == _survivorModifiedListeners.end()) {
        return 0;
    }
    list->second.push_back({++_lastListener, std::move(callback)});
    TickSurvivor(FindSurvivor(survivorId));
    return _lastListener;
}

void SurvivorMetaController::RemoveSurvivorModifiedEventListener(const Guid& survivorId, int listener) {
    if (const auto list = _survivorModifiedListeners.find(survivorId.ToString());
        list != _survivorModifiedListeners.end()) {
        std::erase_if(list->second, [listener](const auto& entry) { return entry.id == listener; });
    }
}

void SurvivorMetaController::TickAllSurvivors() {
    for (const SurvivorMetadata* survivor : MetadataController::Survivors()) {
        TickSurvivor(*survivor);
    }
}

void SurvivorMetaController::TickSurvivor(const SurvivorMetadata& survivor) {
    PlayerSurvivorState& state = PlayerStateController::GetState().GetSurvivorState(survivor.Id());
    // A full survivor has no countdown, so its tick listeners hear nothing until energy is spent.
    if (state.Energy == PlayerSurvivorState::MaxEnergy) {
        return;
    }
    const TimeSpan period = TickDuration(survivor);
    if (const DateTime now = GameTime().GetClock().Now(); now < state.LastEnergyTickTime) {
        // The device's clock was set back past the start of the rest: the rest starts again now, so that it
        // lasts one period at most rather than until the clock comes round again.
        state.LastEnergyTickTime = now;
    }
    const TickResult passed = RealtimeTickCalculator::CalculatePassedTicks(state.LastEnergyTickTime, period);
    const DateTime now = GameTime().GetClock().Now();
    const double left = passed.LastTickTime.AddSeconds(survivor.EnergyTickDuration()).SecondsSince(now);
    // Cuts the fraction and adds one, so a countdown never shows 0 while time is left: 47.6
    // seconds gives 48 and 0.2 gives 1. An exact 47 also gives 48.
    const int seconds = static_cast<int>(std::trunc(left)) + 1;
    // Copied, so that a listener that removes itself does not disturb the walk.
    const auto listeners = _tickListeners.at(survivor.Id().ToString());
    // Runs before the energy is added, so a tick listener still sees the old value; the new one is
    // announced by the modified event below.
    for (const auto& listener : listeners) {
        listener.call(survivor, seconds);
    }
    if (passed.Ticks == 0) {
        return;
    }
    // Stores the time the countdown above was measured from, so the next tick continues from the
    // same point.
    state.LastEnergyTickTime = passed.LastTickTime;
    state.AddEnergy(passed.Ticks);
    InvokeSurvivorModifiedEvent(survivor);
}

void SurvivorMetaController::InvokeSurvivorModifiedEvent(const SurvivorMetadata& survivor) {
    SafeInvoke(SurvivorModified, survivor);
    const auto found = _survivorModifiedListeners.find(survivor.Id().ToString());
    if (found == _survivorModifiedListeners.end()) {
        return;
    }
    // Walks a copy, so callbacks may add or remove listeners. One removed during the walk is still
    // called this time, and one added waits for the next event.
    const auto listeners = found->second;
    for (const auto& listener : listeners) {
        SafeInvoke(std::function<void(const SurvivorMetadata&)>(listener.call), survivor);
    }
}

int SurvivorMetaController::GetCoinsPriceForSurvivor(const Guid& survivorId) const {
    const SurvivorMetadata& survivor = FindSurvivor(survivorId);
    return survivor.GetUpgradePriceCoins(PlayerStateController::GetState().GetSurvivorState(survivorId).Xp().Level);
}

// The price is the number of periods left until full times the full cost, rounded up. With the
// default cost of 15, half a period left gives 7.5 and so 8 gems, and one and a half periods give
// 22.5 and so 23.
int SurvivorMetaController::GetHealPriceForSurvivor(const Guid& survivorId) const {
    const SurvivorMetadata& survivor = FindSurvivor(survivorId);
    const PlayerSurvivorState& state = PlayerStateController::GetState().GetSurvivorState(survivorId);
    if (state.Energy == PlayerSurvivorState::MaxEnergy) {
        return 0;
    }
    const TimeSpan toFull = RealtimeTickCalculator::CalculateTimeForFullRecharge(
        state.LastEnergyTickTime, TickDuration(survivor), PlayerSurvivorState::MaxEnergy - state.Energy);
    const float seconds = std::chrono::duration<float>(toFull).count();
    return static_cast<int>(std::ceil(seconds / static_cast<float>(survivor.EnergyTickDuration()) *
                                      static_cast<float>(_survivorFullHealGemCost)));
}

MetaActionResultType SurvivorMetaController::TryLevelUp(const Guid& survivorId) {
    const SurvivorMetadata& survivor = FindSurvivor(survivorId);
    PlayerState& record = PlayerStateController::GetState();
    PlayerSurvivorState& state = record.GetSurvivorState(survivorId);
    XpData& xp = state.Xp();
    const int cards = survivor.XpProgressionFormulaMetadata().GetXpRequirementForLevel(xp.Level);
    if (xp.Xp < cards) {
        return MetaActionResultType::NotEnoughXp;
    }
    // Must be read before the level is raised, since the price is looked up from the level in the
    // record.
    const int price = GetCoinsPriceForSurvivor(survivorId);
    if (record.Coins() < price) {
        return MetaActionResultType::NotEnoughResources;
    }
    // Cards beyond the requirement carry over: 7 held against a need of 5 leaves 2. The reference
    // points into the record, so this changes the stored state directly.
    xp.Xp -= cards;
    xp.Level += 1;
    record.SetCoins(record.Coins() - price);
    PlayerStateController::Save(false);
    InvokeSurvivorModifiedEvent(survivor);
    SafeInvoke(SurvivorUpgraded(), static_cast<BasePlayerProgressionState&>(state));
    return MetaActionResultType::Ok;
}

bool SurvivorMetaController::TryHealSurvivor(const Guid& survivorId) {
    // Priced before the energy is filled, as a full survivor costs 0.
    const int price = GetHealPriceForSurvivor(survivorId);
    if (price == 0) {
        return true;
    }
    PlayerState& record = PlayerStateController::GetState();
    if (record.Gems() < price) {
        return false;
    }
    PlayerSurvivorState& state = record.GetSurvivorState(survivorId);
    state.Energy = PlayerSurvivorState::MaxEnergy;
    record.RemoveGems(price, "HealSurvivor");
    PlayerStateController::Save(false);
    // Listeners run after the save, so they read the filled energy and the reduced gems.
    InvokeSurvivorModifiedEvent(FindSurvivor(survivorId));
    SafeInvoke(SurvivorHealed(), state, price);
    return true;
}

}  // namespace rotfang
