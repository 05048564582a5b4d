#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace rotfang {

/// A named enumeration value: reports show it by name in text and by number where numbers are asked for.
struct ReportEnum {
    std::string name;
    std::int64_t number = 0;
};

/// One value of a report sent to the analytics services: a tree of scalars, lists and ordered members,
/// written as JSON by the services that keep it.
class ReportValue {
public:
    using Members = std::vector<std::pair<std::string, ReportValue>>;
    using List = std::vector<ReportValue>;

    ReportValue() = default;
    ReportValue(bool value) : _value(value) {}
    ReportValue(int value) : _value(static_cast<std::int64_t>(value)) {}
    ReportValue(std::int64_t value) : _value(value) {}
    ReportValue(float value) : _value(static_cast<double>(value)) {}
    ReportValue(double value) : _value(value) {}
    ReportValue(std::string value) : _value(std::move(value)) {}
    ReportValue(const char* value) : _value(std::string(value)) {}
    ReportValue(ReportEnum value) : _value(std::move(value)) {}
    ReportValue(List value) : _value(std::move(value)) {}
    ReportValue(Members value) : _value(std::move(value)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }
    const auto& Variant() const { return _value; }

    template <typename T>
    const T* Get() const {
        return std::get_if<T>(&_value);
    }

    /// The value as text: booleans read "True" and "False", enumerations their name, null an empty text,
    /// lists and members their JSON.
    std::string Text() const;
    /// The value as JSON: enumerations as their number.
    std::string Json(int indent = -1) const;

    bool operator==(const ReportValue&) const = default;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, ReportEnum, List, Members> _value;
};

inline bool operator==(const ReportEnum& a, const ReportEnum& b) {
    return a.name == b.name && a.number == b.number;
}

/// A flat parameter of an analytics event: a whole number, a real number or a text.
using ReportParameter = std::variant<std::int64_t, double, std::string>;
using ReportParameters = std::vector<std::pair<std::string, ReportParameter>>;

}  // namespace rotfang
