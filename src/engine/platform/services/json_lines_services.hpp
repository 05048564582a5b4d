/*
 * Declares desktop services that record analytics, attribution and crash calls in local files.
 * Each class owns a JsonLinesFile built from the folder it is given, so the services share no
 * state and can be made in any order. Calls write on the caller's own thread, and a failed write
 * is not reported back to the caller.
 */
#pragma once

#include "engine/platform/services/analytics_services.hpp"
#include "engine/platform/services/json_lines_file.hpp"

#include <filesystem>

namespace rotfang {

/// On a desktop, each analytics service and the crash reporter keeps what it is told in a JSON-lines file
/// of its own in the data folder: one line a call, with "call" naming it. Nothing leaves the machine.
class JsonLinesAnalyticsPlatform final : public AnalyticsPlatform {
public:
    explicit JsonLinesAnalyticsPlatform(const std::filesystem::path& folder);
    void LogEvent(const std::string& name, const ReportParameters& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    // A read-only view, enough to find the file's path; the reference is valid only as long as
    // this object.
    const JsonLinesFile& File() const { return _file; }

private:
    JsonLinesFile _file;
};

class JsonLinesMobileAnalytics final : public MobileAnalytics {
public:
    explicit JsonLinesMobileAnalytics(const std::filesystem::path& folder);
    void CustomEvent(const std::string& name, const ReportParameters& parameters) override;
    void StartSession() override;
    void EndSession() override;
    void TutorialStep(int step) override;
    void LevelUp(int level, const std::map<std::string, int>& resources) override;
    void CurrentLevel(int level) override;
    void ApplicationVersion(const std::string& version) override;
    void CurrencyAccrual(int amount, const std::string& currency, bool purchased) override;
    // `amount` and `price` are whole numbers side by side, so swapped arguments would compile
    // unnoticed.
    void InGamePurchase(const std::string& purchaseId, const std::string& purchaseType, int amount, int price,
                        const std::string& currency) override;
    void RealPayment(const std::string& transactionId, float price, const std::string& productTitle,
                     const std::string& currencyCode) override;
    void StartProgression(const std::string& name, int difficulty) override;
    // `seconds` is whatever the caller measured; no clock runs between start and end here.
    // `earned` and `spent` also share a type, so their order matters.
    void EndProgression(const std::string& name, int difficulty, int seconds, bool success,
                        const std::map<std::string, int>& earned, const std::map<std::string, int>& spent) override;
    const JsonLinesFile& File() const { return _file; }

private:
    JsonLinesFile _file;
};

/// Initialised as soon as it is asked to be.
class JsonLinesSocialNetwork final : public SocialNetwork {
public:
    explicit JsonLinesSocialNetwork(const std::filesystem::path& folder);
    // There is nothing to wait for, so the flag is true when the call returns, and calling again
    // changes nothing.
    void Initialise() override { _initialised = true; }
    bool IsInitialised() const override { return _initialised; }
    // Writes whether or not Initialise has run; the flag is there for callers to ask about.
    void LogAppEvent(const std::string& name, const ReportValue::Members& parameters) override;
    const JsonLinesFile& File() const { return _file; }

private:
    JsonLinesFile _file;
    bool _initialised = false;
};

// Holds the install id for callers to read through InstallId; SendEvent does not add it to its
// lines.
class JsonLinesAttribution final : public AttributionService {
public:
    /// `installId`: the install's own random identifier.
    JsonLinesAttribution(const std::filesystem::path& folder, std::string installId);
    std::string InstallId() const override { return _installId; }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    const JsonLinesFile& File() const { return _file; }

private:
    JsonLinesFile _file;
    std::string _installId;
};

// Each report is flushed before LogNonFatal returns, so it has left the process's own buffers even
// if the game ends right after.
class JsonLinesCrashReporter final : public CrashReporter {
public:
    explicit JsonLinesCrashReporter(const std::filesystem::path& folder);
    void LogNonFatal(const std::string& what) override;
    const JsonLinesFile& File() const { return _file; }

private:
    JsonLinesFile _file;
};

}  // namespace rotfang
