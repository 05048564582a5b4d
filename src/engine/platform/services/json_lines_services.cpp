/*
 * Turns each call on an analytics, attribution or crash service into one JSON object and appends
 * it to that service's own file. Parameters and Amounts convert the callers' containers into
 * ReportValue members, and the methods put them in a line whose members keep the order listed. No
 * line depends on an earlier one: starts and ends of sessions and progressions are separate
 * records that nothing here pairs or checks.
 */
#include "engine/platform/services/json_lines_services.hpp"

namespace rotfang {

namespace {

// The type held by each variant picks the matching ReportValue constructor, so whole numbers, real
// numbers and texts stay distinct in the JSON. The caller's order is kept; a name given twice ends
// up as one JSON member with the later value.
ReportValue::Members Parameters(const ReportParameters& parameters) {
    ReportValue::Members members;
    for (const auto& [name, parameter] : parameters) {
        members.emplace_back(name, std::visit([](const auto& value) { return ReportValue(value); }, parameter));
    }
    return members;
}

// A map is sorted by key, so gems 2 and coins 5 are written as {"coins":5,"gems":2}. An empty map
// gives {}.
ReportValue::Members Amounts(const std::map<std::string, int>& amounts) {
    ReportValue::Members members;
    for (const auto& [name, amount] : amounts) {
        members.emplace_back(name, amount);
    }
    return members;
}

}  // namespace

// Only the path is set here. The first append creates the file but not its folder, which must
// exist by then.
JsonLinesAnalyticsPlatform::JsonLinesAnalyticsPlatform(const std::filesystem::path& folder)
    : _file(folder / "analytics-platform.jsonl") {}

void JsonLinesAnalyticsPlatform::LogEvent(const std::string& name, const ReportParameters& parameters) {
    // Parameters sit in an object of their own, so one named "call" or "name" cannot overwrite the
    // line's own member. An event "start" with level 3 gives
    // {"call":"event","name":"start","parameters":{"level":3}}.
    _file.Append({{"call", "event"}, {"name", name}, {"parameters", Parameters(parameters)}});
}

void JsonLinesAnalyticsPlatform::SetUserProperty(const std::string& name, const std::string& value) {
    _file.Append({{"call", "user_property"}, {"name", name}, {"value", value}});
}

JsonLinesMobileAnalytics::JsonLinesMobileAnalytics(const std::filesystem::path& folder)
    : _file(folder / "mobile-analytics.jsonl") {}

void JsonLinesMobileAnalytics::CustomEvent(const std::string& name, const ReportParameters& parameters) {
    _file.Append({{"call", "event"}, {"name", name}, {"parameters", Parameters(parameters)}});
}

void JsonLinesMobileAnalytics::StartSession() {
    _file.Append({{"call", "start_session"}});
}

void JsonLinesMobileAnalytics::EndSession() {
    _file.Append({{"call", "end_session"}});
}

void JsonLinesMobileAnalytics::TutorialStep(int step) {
    _file.Append({{"call", "tutorial_step"}, {"step", step}});
}

void JsonLinesMobileAnalytics::LevelUp(int level, const std::map<std::string, int>& resources) {
    _file.Append({{"call", "level_up"}, {"level", level}, {"resources", Amounts(resources)}});
}

void JsonLinesMobileAnalytics::CurrentLevel(int level) {
    _file.Append({{"call", "current_level"}, {"level", level}});
}

void JsonLinesMobileAnalytics::ApplicationVersion(const std::string& version) {
    _file.Append({{"call", "application_version"}, {"version", version}});
}

void JsonLinesMobileAnalytics::CurrencyAccrual(int amount, const std::string& currency, bool purchased) {
    // The flag is written as a word: 50 gems with `purchased` true end in "source":"purchased",
    // with false in "source":"earned".
    _file.Append({{"call", "currency_accrual"},
                  {"amount", amount},
                  {"currency", currency},
                  {"source", purchased ? "purchased" : "earned"}});
}

void JsonLinesMobileAnalytics::InGamePurchase(const std::string& purchaseId, const std::string& purchaseType,
                                              int amount, int price, const std::string& currency) {
    _file.Append({{"call", "in_game_purchase"},
                  {"id", purchaseId},
                  {"type", purchaseType},
                  {"amount", amount},
                  {"price", price},
                  {"currency", currency}});
}

void JsonLinesMobileAnalytics::RealPayment(const std::string& transactionId, float price,
                                           const std::string& productTitle, const std::string& currencyCode) {
    // The price is a float widened to a double, so 4.99f is written as about 4.98999977; readers
    // of the file should compare prices with a tolerance.
    _file.Append({{"call", "real_payment"},
                  {"transaction", transactionId},
                  {"price", price},
                  {"title", productTitle},
                  {"currency", currencyCode}});
}

void JsonLinesMobileAnalytics::StartProgression(const std::string& name, int difficulty) {
    _file.Append({{"call", "start_progression"}, {"name", name}, {"difficulty", difficulty}});
}

void JsonLinesMobileAnalytics::EndProgression(const std::string& name, int difficulty, int seconds, bool success,
                                              const std::map<std::string, int>& earned,
                                              const std::map<std::string, int>& spent) {
    // Both amount objects are present even when nothing was earned or spent, so these lines all
    // have the same members.
    _file.Append({{"call", "end_progression"},
                  {"name", name},
                  {"difficulty", difficulty},
                  {"seconds", seconds},
                  {"success", success},
                  {"earned", Amounts(earned)},
                  {"spent", Amounts(spent)}});
}

JsonLinesSocialNetwork::JsonLinesSocialNetwork(const std::filesystem::path& folder)
    : _file(folder / "social-network.jsonl") {}

void JsonLinesSocialNetwork::LogAppEvent(const std::string& name, const ReportValue::Members& parameters) {
    // The parameters arrive as Members already and need no conversion; unlike the flat ones above,
    // they may hold nested lists and objects.
    _file.Append({{"call", "event"}, {"name", name}, {"parameters", parameters}});
}

JsonLinesAttribution::JsonLinesAttribution(const std::filesystem::path& folder, std::string installId)
    : _file(folder / "attribution.jsonl"), _installId(std::move(installId)) {}

// Values stay JSON strings even where they read as numbers: "5" keeps its quotes.
void JsonLinesAttribution::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    ReportValue::Members members;
    for (const auto& [key, value] : values) {
        members.emplace_back(key, value);
    }
    _file.Append({{"call", "event"}, {"name", name}, {"values", members}});
}

JsonLinesCrashReporter::JsonLinesCrashReporter(const std::filesystem::path& folder)
    : _file(folder / "crash-reports.jsonl") {}

void JsonLinesCrashReporter::LogNonFatal(const std::string& what) {
    _file.Append({{"call", "non_fatal"}, {"what", what}});
}

}  // namespace rotfang
