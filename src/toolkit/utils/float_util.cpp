/*
 * Rounds operands and result to five decimals around each operation, computing in double in
 * between so that only the rounding decides the last digit. The division value folds its list
 * through the same rounded division.
 */
#include "toolkit/utils/float_util.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>

namespace rotfang {

float FloatUtil::GetSafeFloat(double value) {
    // With 5 decimals the scale is 100000: 0.123456 becomes 12345.6, rounds to 12346 and comes
    // back as 0.12346.
    const double scale = std::pow(10.0, Decimals);
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<float>(std::nearbyint(value * scale) / scale);
}

float FloatUtil::SafeFloatAddition(float a, float b) {
    return GetSafeFloat(static_cast<double>(GetSafeFloat(a)) + GetSafeFloat(b));
}

float FloatUtil::SafeFloatSubtraction(float a, float b) {
    return GetSafeFloat(static_cast<double>(GetSafeFloat(a)) - GetSafeFloat(b));
}

float FloatUtil::SafeFloatMultiplication(float a, float b) {
    return GetSafeFloat(static_cast<double>(GetSafeFloat(a)) * GetSafeFloat(b));
}

float FloatUtil::SafeFloatDivision(float a, float b) {
    // A divisor such as 0.000004 rounds to 0 first, so the quotient is infinite, or NaN for 0 / 0.
    return GetSafeFloat(static_cast<double>(GetSafeFloat(a)) / GetSafeFloat(b));
}

bool FloatUtil::IsInifintyOrNaN(float num) {
    return std::isinf(num) || std::isnan(num);
}

float OperationDivision::Value() const {
    if (m_Values.empty()) {
        return 0;
    }
    // The first value is taken unrounded, so a list of one returns it unchanged.
    float result = m_Values.front()->Value();
    for (size_t i = 1; i < m_Values.size(); ++i) {
        result = FloatUtil::SafeFloatDivision(result, m_Values[i]->Value());
    }
    return result;
}

std::string OperationDivision::ToString() const {
    std::vector<std::string> parts;
    parts.reserve(m_Values.size());
    for (const auto& value : m_Values) {
        parts.push_back(value->ToString());
    }
    return fmt::format("( {} )", fmt::join(parts, " / "));
}

}  // namespace rotfang
