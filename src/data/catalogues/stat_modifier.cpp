#include "data/catalogues/stat_modifier.hpp"

namespace rotfang {

void StatModifier::Describe(Fields<StatModifier>& fields) {
    fields.Add("type", &StatModifier::_type);
    fields.Bounded("amount", &StatModifier::_amount, -1.0f, 1.0f);
}

}  // namespace rotfang
