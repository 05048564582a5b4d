/*
 * Declares a modifier's stat and amount as required fields, despite their in-class defaults.
 */
#include "combat/stats/stat_type.hpp"

namespace rotfang {

void StatModifier::Describe(Fields<StatModifier>& fields) {
    fields.Required("type", &StatModifier::type);
    fields.Required("amount", &StatModifier::amount);
}

}  // namespace rotfang
