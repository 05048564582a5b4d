#pragma once

#include "data/catalogues/stat_modifier.hpp"
#include "data/catalogues/stat_type.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/guid.hpp"

#include <vector>

namespace rotfang {

/// A set of stat changes that lasts a while: a slow from acid, the rush of a fast reload. Applied again
/// with the same id, it refreshes its time instead of stacking.
class TemporalStatModifier {
public:
    static void Describe(Fields<TemporalStatModifier>& fields);

    /// With a fresh id.
    TemporalStatModifier();
    TemporalStatModifier(Guid id, std::vector<StatModifier> modifiers, float duration);

    const Guid& Id() const { return _id; }
    const std::vector<StatModifier>& Modifiers() const { return _modifiers; }
    float Duration() const { return _duration; }

private:
    Guid _id;
    std::vector<StatModifier> _modifiers;
    float _duration = 1;  ///< Seconds.
};

}  // namespace rotfang
