#include "data/rarity/value_ranges.hpp"

#include "engine/core/random.hpp"

#include <algorithm>
#include <limits>

namespace rotfang {

void IntRange::Describe(Fields<IntRange>& fields) {
    fields.Add("min", &IntRange::_min);
    fields.Add("max", &IntRange::_max);
}

int IntRange::Min() const {
    return std::min(_min, _max);
}

int IntRange::GetRandomResult(Random& random) const {
    // The generator's upper end is open; at the largest int the range stops one short rather than wrap.
    const int end = _max == std::numeric_limits<int>::max() ? _max : _max + 1;
    return random.Range(Min(), end);
}

void FloatRange::Describe(Fields<FloatRange>& fields) {
    fields.Add("min", &FloatRange::_min);
    fields.Add("max", &FloatRange::_max);
}

float FloatRange::Min() const {
    return std::min(_min, _max);
}

float FloatRange::GetRandomResult(Random& random) const {
    return random.Range(Min(), _max);
}

}  // namespace rotfang
