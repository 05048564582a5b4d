/*
 * Keeps the stored side of the daily quests: completion counters keyed by the text of a
 * definition's id, and the slots with their current quests. Quests are polymorphic, so a custom
 * field reads, writes and copies them by kind, while the other fields are described directly. New
 * quests come from QuestController::GenerateNewQuest, which looks at the counters and slots of the
 * state passed to it; counters must therefore be in order before a slot is filled.
 */
#include "data/quests/player_quests_state.hpp"

#include "data/quests/quest_controller.hpp"
#include "data/record/economy_types.hpp"
#include "data/record/progression_state.hpp"
#include "data/record/record_catalogue.hpp"
#include "engine/core/log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace rotfang {

/// A slot's quest, stored with its kind in "$type". The kind comes from outside the game: a name that is
/// none of the nine, or a value that is no tagged object, leaves the slot without a quest.
class StoredQuestField final : public FieldBase {
public:
    StoredQuestField() : FieldBase("_quest", false) {}

    void Read(void* object, const Node& value, ReadContext& context) const override {
        std::unique_ptr<BaseQuest>& quest = static_cast<ActiveQuestState*>(object)->_quest;
        quest.reset();
        const Node* tag = value.IsMapping() ? value.Find(content_detail::StoredTypeKey) : nullptr;
        if (tag == nullptr || !tag->IsScalar() || !tag->IsQuoted()) {
            return;
        }
        const std::optional<QuestKind> kind = BaseQuest::KindOfTypeName(tag->Text());
        if (!kind) {
            return;
        }
        quest = BaseQuest::Make(*kind);
        // The quest's own fields sit beside the tag in the same mapping, so the whole node is
        // passed on.
        DescriptionOf<BaseQuest>().Read(quest.get(), value, context);
    }

    Node Write(const void* object, WriteContext& context) const override {
        const BaseQuest* quest = static_cast<const ActiveQuestState*>(object)->_quest.get();
        if (quest == nullptr) {
            return Node::Null();
        }
        Node tagged = Node::Mapping();
        tagged.Set(content_detail::StoredTypeKey, Node::String(fmt::format("{}, {}", BaseQuest::TypeName(quest->Kind()),
                                                                           content_detail::StoredTypeModule)));
        Node fields = DescriptionOf<BaseQuest>().Write(quest, context);
        for (Node::Pair& pair : fields.Pairs()) {
            tagged.Pairs().push_back(std::move(pair));
        }
        return tagged;
    }

    // BaseQuest can't be copied, so a fresh quest of the same kind takes over the described
    // fields. Listeners and registration stay with the source; the copy counts nothing until it is
    // registered itself.
    void Copy(const void* from, void* to, CopyContext& context) const override {
        const BaseQuest* source = static_cast<const ActiveQuestState*>(from)->_quest.get();
        std::unique_ptr<BaseQuest>& target = static_cast<ActiveQuestState*>(to)->_quest;
        target.reset();
        if (source != nullptr) {
            target = BaseQuest::Make(source->Kind());
            DescriptionOf<BaseQuest>().Copy(source, target.get(), context);
        }
    }
};

void PlayerQuestState::Describe(Fields<PlayerQuestState>& fields) {
    fields.Add("_id", &PlayerQuestState::_id);
    fields.Add("_timesCompleted", &PlayerQuestState::_timesCompleted);
}

void PlayerQuestState::IncrementTimesCompleted() {
    _timesCompleted = SaturatingAdd(_timesCompleted, 1);
}

// The map key decides the id. EnsureValidity finds counters by key but compares definitions by id,
// so the two have to agree.
void PlayerQuestState::Repair(const Guid& id) {
    _id = id;
    _timesCompleted = std::max(_timesCompleted, 0);
}

void ActiveQuestState::Describe(Fields<ActiveQuestState>& fields) {
    fields.Custom(std::make_unique<StoredQuestField>());
    fields.Add("DateCompleted", &ActiveQuestState::DateCompleted);
}

void ActiveQuestState::SetNewQuest(std::unique_ptr<BaseQuest> quest) {
    // Frees the quest held before, so pointers taken from Quest() end here. Its Alive token
    // expires with it, and mission listeners still attached to it then do nothing.
    _quest = std::move(quest);
    DateCompleted.reset();
}

void ActiveQuestState::MarkResolve() {
    DateCompleted = LocalNow();
}

std::optional<DateTime> ActiveQuestState::DateRefreshed() const {
    if (!DateCompleted) {
        return std::nullopt;
    }
    // Eight hours on: a claim at 10:00 gives 18:00.
    return DateCompleted->AddSeconds(QuestController::QuestCooldownTime);
}

bool ActiveQuestState::IsDone() const {
    // False implies that the slot has a quest; RefreshQuestTracking relies on this when it uses
    // the pointer unchecked.
    return IsClaimed() || _quest == nullptr || _quest->DidReachTarget();
}

void PlayerQuestsState::Describe(Fields<PlayerQuestsState>& fields) {
    fields.Add("_quests", &PlayerQuestsState::_quests);
    fields.Add("_activeQuests", &PlayerQuestsState::_activeQuests);
}

PlayerQuestsState PlayerQuestsState::CreateNew() {
    PlayerQuestsState state;
    // Counters first: GenerateNewQuest draws its candidates from them and would find none in an
    // empty state.
    for (const Guid& id : RecordCatalogue::Current().Quests()) {
        state.GetState(id);
    }
    // One after another, so that each slot is chosen with the ones before it in place.
    for (int slot = 0; slot < SlotCount; ++slot) {
        std::unique_ptr<BaseQuest> quest = QuestController::GenerateNewQuest(state);
        state._activeQuests.emplace_back().SetNewQuest(std::move(quest));
    }
    return state;
}

std::vector<PlayerQuestState> PlayerQuestsState::QuestStates() const {
    std::vector<PlayerQuestState> states;
    states.reserve(_quests.size());
    for (const auto& [key, state] : _quests) {
        states.push_back(state);
    }
    return states;
}

PlayerQuestState& PlayerQuestsState::GetState(const Guid& id) {
    // try_emplace leaves an existing counter as it is, so a lookup doesn't reset a count. The
    // reference stays valid while other counters are added.
    return _quests.try_emplace(id.ToString(), id).first->second;
}

void PlayerQuestsState::RefreshActiveQuest(size_t index) {
    if (index >= _activeQuests.size()) {
        return;
    }
    // Made while the old quest still stands in the slot, so the new one differs from it.
    std::unique_ptr<BaseQuest> quest = QuestController::GenerateNewQuest(*this);
    // The slot is changed in place and the vector keeps its size, so the iterator in
    // TryResolveQuest still holds after this call.
    _activeQuests[index].SetNewQuest(std::move(quest));
}

void PlayerQuestsState::Repair() {
    for (auto it = _quests.begin(); it != _quests.end();) {
        const std::optional<Guid> id = Guid::Parse(it->first);
        if (!id) {
            it = _quests.erase(it);
            continue;
        }
        it->second.Repair(*id);
        ++it;
    }
    // A longer stored list loses its tail and a shorter one gains empty slots, which is why the
    // loop below checks for null.
    _activeQuests.resize(SlotCount);
    for (ActiveQuestState& slot : _activeQuests) {
        if (slot.Quest() != nullptr) {
            slot.Quest()->Repair();
        }
    }
}

void PlayerQuestsState::EnsureValidity() {
    const RecordCatalogue& catalogue = RecordCatalogue::Current();
    const std::vector<Guid> definitions = catalogue.Quests();
    // A snapshot of the keys, since the removal loop walks it while erasing from the map itself.
    std::set<std::string> stored;
    for (const auto& [key, counter] : _quests) {
        stored.insert(key);
    }
    for (const Guid& id : definitions) {
        if (!stored.contains(id.ToString())) {
            GetState(id);
            Log::Info("Added missing quest metadata for {}", catalogue.QuestName(id));
        }
    }
    const auto known = [&definitions](const Guid& id) {
        return std::ranges::find(definitions, id) != definitions.end();
    };
    std::vector<Guid> removed;
    for (const std::string& key : stored) {
        const Guid id = _quests.at(key).Id();
        if (known(id)) {
            continue;
        }
        Log::Info("Removing obsolete quest with ID {}", key);
        _quests.erase(key);
        removed.push_back(id);
    }
    // Slots come last, so that GenerateNewQuest no longer sees the counters of removed
    // definitions. With definitions A and B and stored counters B and C, A is added at 0, C is
    // erased, and a slot holding C gets a new quest.
    for (size_t index = 0; index < _activeQuests.size(); ++index) {
        const BaseQuest* quest = _activeQuests[index].Quest();
        if (quest != nullptr && std::ranges::find(removed, quest->Id()) != removed.end()) {
            RefreshActiveQuest(index);
        }
    }
}

}  // namespace rotfang
