/*
 * Binds the authored keys type and amount to a modifier's two fields.
 */
#include "data/catalogues/stat_modifier.hpp"

namespace rotfang {

void StatModifier::Describe(Fields<StatModifier>& fields) {
    fields.Add("type", &StatModifier::_type);
    fields.Add("amount", &StatModifier::_amount);
}

}  // namespace rotfang
