/*
 * Gives the record tests a small fixed catalogue, an in-memory settings store and a hand-driven
 * clock, and starts an application on top of them. A test may put stored text in place first, then
 * takes the record through State(), changes it, and calls Restart() to see what survived. The
 * store, clock and catalogue outlive each restart, while the application is built anew.
 */
#pragma once

#include "data/quests/base_quest.hpp"
#include "data/record/player_state_controller.hpp"
#include "data/record/record_catalogue.hpp"
#include "engine/content/node.hpp"
#include "engine/platform/memory_settings_store.hpp"
#include "engine/scene/application.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace rotfang::test {

/// Ids of the small catalogue the record tests run on.
inline const Guid FirstWeapon = *Guid::Parse("0b7e5a34-1c2d-4e5f-8a9b-0c1d2e3f4a01");
inline const Guid SecondWeapon = *Guid::Parse("0b7e5a34-1c2d-4e5f-8a9b-0c1d2e3f4a02");
inline const Guid OnlySurvivor = *Guid::Parse("5e1a0c2b-7d3e-4f60-9a1b-2c3d4e5f6001");
inline const Guid QuestA = *Guid::Parse("9a000000-0000-4000-8000-0000000000a1");
inline const Guid QuestB = *Guid::Parse("9a000000-0000-4000-8000-0000000000a2");
inline const Guid QuestC = *Guid::Parse("9a000000-0000-4000-8000-0000000000a3");
inline const Guid QuestD = *Guid::Parse("9a000000-0000-4000-8000-0000000000a4");
inline const Guid SpeedPerk = *Guid::Parse("7c000000-0000-4000-8000-0000000000b1");
inline const Guid WeaponSelector = *Guid::Parse("3f000000-0000-4000-8000-0000000000c1");

/// Two weapons (the first unlocked at start), one survivor, four quests, three worlds and one perk.
class TestCatalogue final : public RecordCatalogue {
public:
    int WorldCount() const override { return 3; }
    std::vector<StartingWeapon> Weapons() const override { return {{FirstWeapon, true}, {SecondWeapon, false}}; }
    std::vector<Guid> Survivors() const override { return {OnlySurvivor}; }
    std::vector<Guid> Quests() const override { return {QuestA, QuestB, QuestC, QuestD}; }
    std::unique_ptr<BaseQuest> CreateQuestInstance(const Guid& id, int timesCompleted) const override {
        const std::vector<Guid> quests = Quests();
        // An id outside the four listed quests yields null, so callers have to check the result.
        if (std::ranges::find(quests, id) == quests.end()) {
            return nullptr;
        }
        std::unique_ptr<BaseQuest> quest = BaseQuest::Make(QuestKind::KillZombiesQuest);
        // The second argument grows with the completions, so a quest completed 3 times is
        // initialised with 13.
        quest->Init(id, 10 + timesCompleted, 5);
        return quest;
    }
    std::string QuestName(const Guid& id) const override { return "Quest " + id.ToString(); }
    int PlayerXpRequirement(int level) const override {
        const auto found = playerXp.find(level);
        // A level that the test has not listed in playerXp requires 100.
        return found == playerXp.end() ? 100 : found->second;
    }
    // Level 1 asks for 2 cards and level 2 for 4, whatever the item; no level is treated as the
    // last.
    std::optional<int> CardsForNextLevel(ItemKind, const Guid&, int level) const override { return level * 2; }
    std::optional<float> MetaPerkStep(const Guid& id) const override {
        // Any other id has no step, which lets a test hold a perk the catalogue does not know.
        return id == SpeedPerk ? std::optional<float>(0.03f) : std::nullopt;
    }

    std::map<int, int> playerXp;
};

/// A game that can be quit and started again on the same settings store; a restart loses what was
/// written but not flushed, as a killed process would.
class RecordTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override {
        // The application goes first, so that errors logged while it shuts down are still counted
        // by the check below.
        _app.reset();
        log.FailOnUnexpectedErrors();
    }

    void Restart() {
        _app.reset();
        // Comes after the application is destroyed, so whatever its shutdown wrote without
        // flushing is dropped too.
        store.LoseUnflushedChanges();
        Start();
    }

    PlayerState& State() { return PlayerStateController::GetState(); }
    std::string StoredText() { return store.GetString(std::string(PlayerStateController::ProgressPlayerPrefKey)); }
    void StoreText(const std::string& text) {
        store.SetString(std::string(PlayerStateController::ProgressPlayerPrefKey), text);
        // Without the flush a following Restart() would throw the text away.
        store.Flush();
    }
    Application& App() { return *_app; }

    ManualClock clock;
    LogWatch log;
    MemorySettingsStore store;
    TestCatalogue catalogue;

private:
    void Start() {
        // The fixed seed and the manual clock make random draws and times repeat from run to run.
        _app = std::make_unique<Application>(ApplicationOptions{.seed = 1, .clock = &clock});
        _app->Scenes().CreateScene("Test");
        PlayerPrefs::Use(store);
        RecordCatalogue::Use(catalogue);
    }

    // Declared after the clock, store and catalogue, so it is destroyed before them and never
    // outlives what it uses.
    std::unique_ptr<Application> _app;
};

/// Where two JSON trees differ (mappings in any order, scalars by kind and digits); empty when they agree.
std::string TreeDifference(const Node& expected, const Node& actual, const std::string& path = "$");

}  // namespace rotfang::test
