#include "combat/stats/temporal_stat_modifier.hpp"

#include "engine/scene/application.hpp"

namespace rotfang {

void TemporalStatModifier::Describe(Fields<TemporalStatModifier>& fields) {
    fields.Add("id", &TemporalStatModifier::_id);
    fields.Required("modifiers", &TemporalStatModifier::_modifiers);
    fields.Add("duration", &TemporalStatModifier::_duration);
}

TemporalStatModifier::TemporalStatModifier() {
    // Field descriptions are made before any game runs; those need no id of their own.
    if (Application::Exists()) {
        _id = Guid::New(SharedRandom());
    }
}

TemporalStatModifier::TemporalStatModifier(Guid id, std::vector<StatModifier> modifiers, float duration)
    : _id(id), _modifiers(std::move(modifiers)), _duration(duration) {}

}  // namespace rotfang
