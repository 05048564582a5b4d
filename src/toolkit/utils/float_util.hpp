#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rotfang {

/// Arithmetic on floats rounded to 5 decimal places, so that sums of tuning values compare equal.
class FloatUtil {
public:
    static constexpr int Decimals = 5;

    /// Rounded to 5 places, halves to even.
    static float GetSafeFloat(double value);
    static float SafeFloatAddition(float a, float b);
    static float SafeFloatSubtraction(float a, float b);
    static float SafeFloatMultiplication(float a, float b);
    static float SafeFloatDivision(float a, float b);
    static bool IsInifintyOrNaN(float num);
};

/// A number that is worked out when read.
class IValue {
public:
    virtual ~IValue() = default;
    virtual float Value() const = 0;
    virtual std::string ToString() const = 0;
};

/// The first value divided in turn by each following one.
class OperationDivision final : public IValue {
public:
    explicit OperationDivision(std::vector<std::shared_ptr<IValue>> values) : m_Values(std::move(values)) {}

    float Value() const override;
    /// "( a / b / c )".
    std::string ToString() const override;

private:
    std::vector<std::shared_ptr<IValue>> m_Values;  // NOLINT(readability-identifier-naming): the authored name
};

}  // namespace rotfang
