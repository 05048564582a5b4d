/*
 * Chooses quests for the slots, pays out finished ones and switches their counting on and off with
 * the scenes. Scene events lead to RefreshQuestTracking, which first refills the slots that are
 * due and then registers or unregisters the unfinished quests. Claiming goes through
 * TryResolveQuest, which refills the slot itself. Refreshing and tracking work on the live player
 * record, whereas generating and claiming take the quest state as a parameter.
 */
#include "data/quests/quest_controller.hpp"

#include "data/catalogues/scene_indices.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "data/record/progression_state.hpp"
#include "data/record/record_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/load_hooks.hpp"
#include "engine/scene/scene.hpp"
#include "services/analytics/game_signals.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <algorithm>

namespace rotfang {

std::unique_ptr<BaseQuest> QuestController::GenerateNewQuest(const PlayerQuestsState& state) {
    struct Candidate {
        PlayerQuestState counter;
        float tieBreak = 0;
    };
    const auto inSlot = [&state](const Guid& id) {
        return std::ranges::any_of(state.ActiveQuests(), [&id](const ActiveQuestState& slot) {
            return slot.Quest() != nullptr && slot.Quest()->Id() == id;
        });
    };
    Random& random = SharedRandom();
    std::vector<Candidate> candidates;
    for (const PlayerQuestState& counter : state.QuestStates()) {
        if (!inSlot(counter.Id())) {
            // The tie-break is drawn once per candidate and kept, so comparing the same pair gives
            // the same answer each time, as min_element needs. With counts 2, 1, 1 and draws 0.1,
            // 0.8, 0.4, the third candidate is chosen.
            candidates.push_back({counter, random.Value()});
        }
    }
    if (candidates.empty()) {
        Log::Warning("No quest definition is left to fill a daily quest slot");
        return nullptr;
    }
    const Candidate& chosen = *std::ranges::min_element(candidates, [](const Candidate& a, const Candidate& b) {
        if (a.counter.TimesCompleted() != b.counter.TimesCompleted()) {
            return a.counter.TimesCompleted() < b.counter.TimesCompleted();
        }
        return a.tieBreak < b.tieBreak;
    });
    return RecordCatalogue::Current().CreateQuestInstance(chosen.counter.Id(), chosen.counter.TimesCompleted());
}

void QuestController::TryRefreshQuests() {
    PlayerQuestsState& state = PlayerStateController::GetState().Quests();
    const DateTime now = LocalNow();
    for (size_t index = 0; index < state.ActiveQuests().size(); ++index) {
        const std::optional<DateTime> refreshed = state.ActiveQuests()[index].DateRefreshed();
        // A slot claimed at 10:00:00 is due at 18:00:00 and refilled from 17:59:50 on. An
        // unclaimed slot has no date and is passed over.
        if (refreshed && refreshed->AddSeconds(-RefreshLeeway) <= now) {
            state.RefreshActiveQuest(index);
        }
    }
}

bool QuestController::TryResolveQuest(const BaseQuest& quest, PlayerQuestsState& state) {
    std::vector<ActiveQuestState>& slots = state.ActiveQuests();
    // Matched by id, not by address, so the caller may pass a copy of the slot's quest.
    const auto slot = std::ranges::find_if(slots, [&quest](const ActiveQuestState& candidate) {
        return candidate.Quest() != nullptr && candidate.Quest()->Id() == quest.Id();
    });
    if (slot == slots.end() || !slot->IsDone()) {
        Log::Warning("Failed to resolve quest '{}'", quest.Id().ToString());
        return false;
    }
    // The id and the reward are copied now, since `quest` may be the very object that the refill
    // below frees.
    const Guid definition = quest.Id();
    const int reward = slot->Quest() != nullptr ? slot->Quest()->Reward : 0;
    // The slot gets its next quest below, which frees this one; analytics reports the one claimed.
    std::unique_ptr<BaseQuest> claimed;
    if (const BaseQuest* old = slot->Quest()) {
        claimed = BaseQuest::Make(old->Kind());
        claimed->Init(old->Id(), old->Target, old->Reward);
    }
    slot->MarkResolve();
    state.GetState(definition).IncrementTimesCompleted();
    // The claimed quest still stands in the slot while the next one is chosen, so its definition
    // can't come straight back. From here on `quest` may no longer exist; the rest works with the
    // copies and the slot.
    state.RefreshActiveQuest(static_cast<size_t>(slot - slots.begin()));
    PlayerStateController::GetState().AddGems(reward, "Quest");
    SafeInvoke(QuestCompleted(), *slot);
    if (claimed != nullptr) {
        SafeInvoke(GameSignals::QuestCompleted(), *claimed);
    }
    return true;
}

void QuestController::AddLoadHook() {
    LoadHooks::Add("Quests", [] {
        SceneManager& scenes = Application::Current().Scenes();
        // A scene loaded in place of all others turns active before its objects are built: its player and
        // counters are followed once it has loaded.
        scenes.ActiveSceneChanged.Add([](Scene&, Scene& active) {
            if (!active.Roots().empty()) {
                RefreshQuestTracking(active);
            }
        });
        scenes.SceneLoaded.Add([](Scene& loaded, LoadSceneMode) {
            // A scene loaded beside the active one must not switch the tracking.
            if (Application::Current().Scenes().ActiveScene() == &loaded) {
                RefreshQuestTracking(loaded);
            }
        });
        // The listeners above hear of later changes only, so a scene that is already active is
        // followed at once.
        if (const Scene* active = scenes.ActiveScene()) {
            RefreshQuestTracking(*active);
        }
    });
}

void QuestController::RefreshQuestTracking(const Scene& active) {
    // Refilled first, so that a quest arriving now is registered in the same pass.
    TryRefreshQuests();
    const bool inMission = active.BuildIndex() == SceneIndices::Game;
    for (ActiveQuestState& slot : PlayerStateController::GetState().Quests().ActiveQuests()) {
        if (slot.IsDone()) {
            continue;
        }
        if (inMission) {
            // IsDone has ruled out an empty slot. A repeated call for the same scene adds no
            // second set of listeners.
            slot.Quest()->RegisterToQuestEvents();
            continue;
        }
        try {
            slot.Quest()->UnregisterToQuestEvents();
        } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): nothing is left to tell
            // Leaving the mission never fails the refresh; what was being followed is gone with it.
        }
    }
}

Event<ActiveQuestState&>& QuestController::QuestCompleted() {
    // Created on the first call, so subscribers don't depend on the order in which static objects
    // are initialised.
    static Event<ActiveQuestState&> completed;
    return completed;
}

}  // namespace rotfang
