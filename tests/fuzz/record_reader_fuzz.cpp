// Feeds any text to the player record's reader. A text that reads must give a sound record whose saved
// text reads back to the same text; nothing may crash. Built only with ROTFANG_FUZZ (the "fuzz" preset).

#include "data/quests/base_quest.hpp"
#include "data/record/player_state.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/application.hpp"
#include "toolkit/settings/json_util.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace rotfang {
namespace {

// Lists one weapon and one survivor, both under the default Guid, so a record can name known items
// without real game data. CreateQuestInstance gives null for each id, yet the harness still
// expects three active quest entries.
class FuzzCatalogue final : public RecordCatalogue {
public:
    int WorldCount() const override { return 4; }
    std::vector<StartingWeapon> Weapons() const override { return {{Guid(), true}}; }
    std::vector<Guid> Survivors() const override { return {Guid()}; }
    std::vector<Guid> Quests() const override { return {}; }
    std::unique_ptr<BaseQuest> CreateQuestInstance(const Guid&, int) const override { return nullptr; }
    std::string QuestName(const Guid& id) const override { return id.ToString(); }
    int PlayerXpRequirement(int level) const override { return level; }
    std::optional<int> CardsForNextLevel(ItemKind, const Guid&, int level) const override { return level; }
    std::optional<float> MetaPerkStep(const Guid&) const override { return 0.5f; }
};

// The clock is declared before the application, so it exists when its address is passed in and is
// destroyed after the application.
struct Run {
    Run() : app(ApplicationOptions{.seed = 1, .clock = &clock}) {
        Log::SetEcho(false);
        app.Scenes().CreateScene("Fuzz");
        PlayerPrefs::Use(store);
        RecordCatalogue::Use(catalogue);
    }

    ManualClock clock;
    Application app;
    MemorySettingsStore store;
    FuzzCatalogue catalogue;
};

// Traps instead of using assert, so a broken rule still stops the run in builds that define
// NDEBUG.
void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace
}  // namespace rotfang

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rotfang;
    // Built on the first input and reused by later ones, which keeps setup out of the cost of each
    // input. Anything an input leaves in these shared objects is still there for the next.
    static Run run;
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::optional<PlayerState> record = JsonUtil::Deserialize<PlayerState>(text);
    if (!record) {
        return 0;
    }
    Check(record->CurrentBoss() >= 1 && record->CurrentBoss() <= 3);
    // The upper bound is 5 although the catalogue counts 4 worlds, so one past the last world is a
    // legal value.
    Check(record->CurrentWorld >= 1 && record->CurrentWorld <= 5);
    Check(record->Gems() >= 0 && record->NextBonusClaim() >= 0 && record->NextBonusClaim() <= 6);
    Check(record->Xp().Level >= 1 && record->Quests().ActiveQuests().size() == 3);

    const std::optional<std::string> saved = JsonUtil::Serialize(*record);
    Check(saved.has_value());
    const std::optional<PlayerState> again = JsonUtil::Deserialize<PlayerState>(*saved);
    // The saved text is compared with its own second saving, not with the input, because reading
    // may accept text that is written back differently.
    Check(again.has_value() && JsonUtil::Serialize(*again) == saved);

    // The results are dropped: these calls must merely not crash on odd but accepted values, and
    // must leave a record that still saves.
    record->AddXp(50);
    record->MetaPerks().StatEffects();
    record->AverageCompletionRatioOverPastGames();
    record->ProgressBossCounter();
    record->TryOpenChest(RarityType::Legendary);
    record->GetRaritySelectorDataBySelectorId(Guid()).Set(RarityType::Rare, 3);
    Check(JsonUtil::Serialize(*record).has_value());
    return 0;
}
