#include "data/quests/player_quests_state.hpp"

#include "data/record/economy_types.hpp"
#include "data/record/progression_state.hpp"
#include "data/record/record_catalogue.hpp"

#include <fmt/format.h>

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

void PlayerQuestState::Repair(const Guid& id) {
    _id = id;
    _timesCompleted = std::max(_timesCompleted, 0);
}

void ActiveQuestState::Describe(Fields<ActiveQuestState>& fields) {
    fields.Custom(std::make_unique<StoredQuestField>());
    fields.Add("DateCompleted", &ActiveQuestState::DateCompleted);
}

void ActiveQuestState::SetNewQuest(std::unique_ptr<BaseQuest> quest) {
    _quest = std::move(quest);
    DateCompleted.reset();
}

void ActiveQuestState::MarkResolve() {
    DateCompleted = LocalNow();
}

bool ActiveQuestState::IsDone() const {
    return IsClaimed() || _quest == nullptr || _quest->DidReachTarget();
}

void PlayerQuestsState::Describe(Fields<PlayerQuestsState>& fields) {
    fields.Add("_quests", &PlayerQuestsState::_quests);
    fields.Add("_activeQuests", &PlayerQuestsState::_activeQuests);
}

PlayerQuestsState PlayerQuestsState::CreateNew() {
    PlayerQuestsState state;
    for (const Guid& id : RecordCatalogue::Current().Quests()) {
        state.GetState(id);
    }
    state._activeQuests.resize(SlotCount);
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
    return _quests.try_emplace(id.ToString(), id).first->second;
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
    _activeQuests.resize(SlotCount);
    for (ActiveQuestState& slot : _activeQuests) {
        if (slot.Quest() != nullptr) {
            slot.Quest()->Repair();
        }
    }
}

}  // namespace rotfang
