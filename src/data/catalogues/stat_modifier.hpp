#pragma once

#include "data/catalogues/stat_type.hpp"
#include "engine/content/fields.hpp"

namespace rotfang {

/// A stat with the amount it is raised by, as a fraction (0.05 is five per cent); authored inside data assets
/// or made by code, and never changed once made.
class StatModifier {
public:
    static void Describe(Fields<StatModifier>& fields);

    constexpr StatModifier() = default;
    constexpr StatModifier(StatType type, float amount) : _type(type), _amount(amount) {}

    constexpr StatType Type() const { return _type; }
    constexpr float Amount() const { return _amount; }

private:
    StatType _type = StatType::MovementSpeed;
    float _amount = 0;
};

}  // namespace rotfang
