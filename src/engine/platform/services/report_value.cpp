/*
 * Renders a ReportValue tree as JSON or as plain text. ToJson walks the tree recursively, with a
 * branch for each kind of value that needs its own treatment, and Text falls back on Json for what
 * has no plain form of its own.
 */
#include "engine/platform/services/report_value.hpp"

#include <nlohmann/json.hpp>

namespace rotfang {

namespace {

nlohmann::ordered_json ToJson(const ReportValue& value) {
    return std::visit(
        [](const auto& held) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, ReportEnum>) {
                // Only the number goes into JSON: an enumeration named "Hard" with number 2 gives
                // 2 here and "Hard" in Text.
                return held.number;
            } else if constexpr (std::is_same_v<T, ReportValue::List>) {
                nlohmann::ordered_json list = nlohmann::ordered_json::array();
                for (const ReportValue& item : held) {
                    list.push_back(ToJson(item));
                }
                return list;
            } else if constexpr (std::is_same_v<T, ReportValue::Members>) {
                nlohmann::ordered_json object = nlohmann::ordered_json::object();
                for (const auto& [name, member] : held) {
                    // A repeated name replaces the earlier value but keeps its place: a=1, b=2,
                    // a=3 gives {"a":3,"b":2}.
                    object[name] = ToJson(member);
                }
                return object;
            } else {
                // Booleans, numbers and texts convert directly. JSON has no NaN or infinity, so
                // the library writes those as null.
                return held;
            }
        },
        value.Variant());
}

}  // namespace

std::string ReportValue::Text() const {
    if (IsNull()) {
        return {};
    }
    if (const bool* flag = Get<bool>()) {
        return *flag ? "True" : "False";
    }
    if (const std::string* text = Get<std::string>()) {
        return *text;
    }
    if (const ReportEnum* named = Get<ReportEnum>()) {
        return named->name;
    }
    // Numbers, lists and members are left: a whole 7 reads "7".
    return Json();
}

// A negative indent puts the whole value on one line, which JsonLinesFile relies on; line breaks
// inside texts come out escaped and do not split it.
std::string ReportValue::Json(int indent) const {
    // Texts from the record are the player's own; a broken byte is replaced instead of failing the report.
    return ToJson(*this).dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace rotfang
