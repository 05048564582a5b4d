#pragma once

#include "engine/core/guid.hpp"
#include "engine/core/ref.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <span>
#include <vector>

namespace rotfang {

class Survivor;

/// Brings the survivors chosen for a mission into it, at the player's side, and keeps the list of those
/// present; a survivor rescued on the way joins it.
class SurvivorsMissionController : public MonoSingleton<SurvivorsMissionController> {
public:
    static constexpr const char* UnknownSurvivorError =
        "Attempted to spawn survivor, but ID was not found in metadata!";

    static void Describe(Fields<SurvivorsMissionController>& fields) {
        fields.Inherit<MonoSingleton<SurvivorsMissionController>>();
    }

    /// Each distinct id once, in order: spends its energy for the mission and has it follow the player.
    void SpawnSurvivors(std::span<const Guid> survivorIds);
    void SurvivorRescued(Survivor& survivor);

    std::vector<Survivor*> Survivors() const;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    std::vector<Ref<Survivor>> _survivors;
};

}  // namespace rotfang
