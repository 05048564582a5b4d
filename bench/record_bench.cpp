/*
 * Times a full save of a player's record into a settings store in a temporary folder. A catalogue
 * with made-up ids stands in for the game's data; the store and the catalogue are put in use
 * before the record is first asked for. The record is then filled with experience, perks, selector
 * data and mission results, and the loop does nothing but save it. The folder is deleted at the
 * end.
 */
#include "data/quests/base_quest.hpp"
#include "data/record/player_state_controller.hpp"
#include "data/record/record_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/sqlite_settings_store.hpp"
#include "engine/scene/application.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace rotfang {

namespace {

/// A catalogue the size of a finished game's: every item that a long-played record holds.
class FullCatalogue final : public RecordCatalogue {
public:
    FullCatalogue() {
        // A fixed seed, so the ids are the same on every run.
        Random random(7);
        for (int i = 0; i < 40; ++i) {
            // Only the first two of the forty weapons get the flag set.
            weapons.push_back({Guid::New(random), i < 2});
        }
        for (int i = 0; i < 12; ++i) {
            survivors.push_back(Guid::New(random));
        }
        for (int i = 0; i < 9; ++i) {
            quests.push_back(Guid::New(random));
        }
    }

    int WorldCount() const override { return 4; }
    std::vector<StartingWeapon> Weapons() const override { return weapons; }
    std::vector<Guid> Survivors() const override { return survivors; }
    std::vector<Guid> Quests() const override { return quests; }
    std::unique_ptr<BaseQuest> CreateQuestInstance(const Guid& id, int timesCompleted) const override {
        std::unique_ptr<BaseQuest> quest = BaseQuest::Make(QuestKind::FireBulletsQuest);
        // The first number grows with each completion: a quest completed 3 times is set up with
        // 103.
        quest->Init(id, 100 + timesCompleted, 10);
        return quest;
    }
    std::string QuestName(const Guid& id) const override { return id.ToString(); }
    // Grows evenly with the level: level 3 needs 300.
    int PlayerXpRequirement(int level) const override { return 100 * level; }
    std::optional<int> CardsForNextLevel(ItemKind, const Guid&, int level) const override { return 5 * level; }
    std::optional<float> MetaPerkStep(const Guid&) const override { return 0.02f; }

    std::vector<StartingWeapon> weapons;
    std::vector<Guid> survivors;
    std::vector<Guid> quests;
};

// A full local save of a long-played record: its JSON text written and the settings store flushed.
void FullLocalSaveOfThePlayerRecord(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "rotfang-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so the string must be writable,
    // and from here on it holds the real folder's path.
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    Log::SetEcho(false);
    {
        // The inner block ends before the folder is removed, so the store, the application and the
        // catalogue are destroyed while the folder still exists.
        ManualClock clock;
        Application app(ApplicationOptions{.seed = 1, .clock = &clock});
        app.Scenes().CreateScene("Bench");
        SqliteSettingsStore store{folder};
        PlayerPrefs::Use(store);
        FullCatalogue catalogue;
        RecordCatalogue::Use(catalogue);

        PlayerState& record = PlayerStateController::GetState();
        // Seeded apart from the catalogue's generator, again with a fixed number, so the record
        // has the same content on every run.
        Random random(3);
        for (const StartingWeapon& weapon : catalogue.weapons) {
            record.GetWeaponState(weapon.id).AddXp(random.Range(1, 400));
        }
        for (const Guid& survivor : catalogue.survivors) {
            record.GetSurvivorState(survivor).AddXp(random.Range(1, 100));
        }
        for (int i = 0; i < 12; ++i) {
            // These ids are newly drawn and not taken from the catalogue, so each pass adds its
            // own entries to the record and the save grows with them.
            record.MetaPerks().IncrementPerk(Guid::New(random));
            record.GetRaritySelectorDataBySelectorId(Guid::New(random)).Set(RarityType::Epic, i);
            record.LogMissionCompletionRatio(random.Value(), 10);
        }

        for (auto _ : state) {
            // Nothing changes the record between iterations, so each one saves the same content.
            PlayerStateController::Save(true);
        }
        // The size of the record's raw data, reported so that a change in time can be told from a
        // change in the amount saved.
        state.counters["bytes"] = static_cast<double>(PlayerStateController::GetRawDataAsByteArray().size());
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(FullLocalSaveOfThePlayerRecord)->Unit(benchmark::kMicrosecond);

}  // namespace rotfang
