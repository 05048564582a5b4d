/*
 * Counts picks per perk under the perk's id text and turns the counts into bonuses using the step
 * the catalogue holds at that moment. The map is optional: StatEffects and Repair accept its
 * absence, while the other perk methods create it through TryInitDictionary before use.
 * Separately, a stored seed sets the shared generator, so that draws after ApplySeed can be
 * repeated.
 */
#include "data/record/meta_perks_state.hpp"

#include "data/record/economy_types.hpp"
#include "data/record/record_catalogue.hpp"
#include "engine/scene/application.hpp"

#include <limits>

namespace rotfang {

void PlayerMetaPerksState::Describe(Fields<PlayerMetaPerksState>& fields) {
    fields.Add("_metaPerks", &PlayerMetaPerksState::_metaPerks);
    fields.Add("MetaPerkSeed", &PlayerMetaPerksState::MetaPerkSeed);
    fields.Add("MetaPerkRerollCount", &PlayerMetaPerksState::MetaPerkRerollCount);
}

const std::map<std::string, int>& PlayerMetaPerksState::Perks() {
    TryInitDictionary();
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): TryInitDictionary has just made it
    return *_metaPerks;
}

std::vector<MetaPerkEffect> PlayerMetaPerksState::StatEffects() const {
    std::vector<MetaPerkEffect> effects;
    if (!_metaPerks) {
        return effects;
    }
    const RecordCatalogue& catalogue = RecordCatalogue::Current();
    for (const auto& [key, count] : *_metaPerks) {
        const std::optional<Guid> id = Guid::Parse(key);
        const std::optional<float> step = id ? catalogue.MetaPerkStep(*id) : std::nullopt;
        // A perk the catalogue lacks adds no effect, but its count stays stored. A step of 0.5
        // picked 3 times gives 1.5.
        if (step) {
            effects.push_back({*id, *step * static_cast<float>(count)});
        }
    }
    return effects;
}

int PlayerMetaPerksState::GetPerkUpgrades(const Guid& id) {
    TryInitDictionary();
    // NOLINTBEGIN(bugprone-unchecked-optional-access): TryInitDictionary has just made it
    const auto found = _metaPerks->find(id.ToString());
    // Looked up with find, so asking about a perk never picked adds no entry.
    return found == _metaPerks->end() ? 0 : found->second;
    // NOLINTEND(bugprone-unchecked-optional-access)
}

float PlayerMetaPerksState::GetPerkEffects(const Guid& id) {
    const int count = GetPerkUpgrades(id);
    if (count == 0) {
        return 0;
    }
    const std::optional<float> step = RecordCatalogue::Current().MetaPerkStep(id);
    return step ? *step * static_cast<float>(count) : 0.0f;
}

void PlayerMetaPerksState::IncrementPerk(const Guid& id) {
    TryInitDictionary();
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): TryInitDictionary has just made it
    int& count = (*_metaPerks)[id.ToString()];
    // A new key starts at 0, so the first pick makes it 1; at the largest int the count stays put.
    count = SaturatingAdd(count, 1);
}

void PlayerMetaPerksState::RefreshSeed() {
    Random& random = SharedRandom();
    // The seed comes from the very generator that it then resets.
    MetaPerkSeed = random.Range(0, std::numeric_limits<int>::max());
    // Applied at once, so the draws that follow match those after a later ApplySeed with the same
    // stored seed.
    ApplySeed();
}

void PlayerMetaPerksState::ApplySeed() const {
    // Going through 32 unsigned bits keeps a negative seed from being sign-extended: -1 becomes
    // 4294967295.
    SharedRandom().SetSeed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(MetaPerkSeed)));
}

void PlayerMetaPerksState::TryInitDictionary() {
    if (!_metaPerks) {
        _metaPerks.emplace();
    }
}

void PlayerMetaPerksState::Repair() {
    if (!_metaPerks) {
        return;
    }
    std::erase_if(*_metaPerks, [](const auto& entry) { return !Guid::Parse(entry.first) || entry.second < 0; });
}

}  // namespace rotfang
