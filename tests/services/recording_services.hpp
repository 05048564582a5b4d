/*
 * Stands in for the analytics, social, attribution, crash, device and HTTP services, so that tests
 * can see what the game sends without a network. The recorders append what they receive to public
 * vectors, in call order, and a test inspects those afterwards. Event recorders share one record
 * type but fill different members of it, according to the form in which their interface passes
 * values. The HTTP client differs in that its requests stay open until the test changes them.
 */
#pragma once

#include "engine/platform/services/analytics_services.hpp"
#include "engine/platform/services/device_info.hpp"
#include "engine/platform/services/http_client.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rotfang::test {

/// One event as a service received it.
struct Received {
    // The platform and mobile recorders fill `parameters`, the social one `members` and the
    // attribution one `texts`; the other two stay empty.
    std::string name;
    ReportParameters parameters;
    ReportValue::Members members;
    std::map<std::string, std::string> texts;

    // Searches `parameters` alone, so it gives null for social and attribution events. With a
    // repeated key the first value wins. The pointer refers into this record and must not outlive
    // it.
    const ReportParameter* Parameter(const std::string& key) const {
        for (const auto& [name, value] : parameters) {
            if (name == key) {
                return &value;
            }
        }
        return nullptr;
    }
};

class RecordingPlatform final : public AnalyticsPlatform {
public:
    void LogEvent(const std::string& name, const ReportParameters& parameters) override {
        events.push_back({name, parameters, {}, {}});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        // Appends without replacing, so a property set twice appears twice and the last entry is
        // the current value.
        properties.emplace_back(name, value);
    }
    std::vector<Received> events;
    std::vector<std::pair<std::string, std::string>> properties;
};

// Custom events go to `events` and other calls become lines of text in `calls`. The order is kept
// within each list, but not between the two.
class RecordingMobile final : public MobileAnalytics {
public:
    void CustomEvent(const std::string& name, const ReportParameters& parameters) override {
        events.push_back({name, parameters, {}, {}});
    }
    void StartSession() override { calls.push_back("start_session"); }
    void EndSession() override { calls.push_back("end_session"); }
    void TutorialStep(int step) override { calls.push_back(fmt::format("tutorial_step {}", step)); }
    // The map is left out of the line, so a test cannot check it here.
    void LevelUp(int level, const std::map<std::string, int>&) override {
        calls.push_back(fmt::format("level_up {}", level));
    }
    void CurrentLevel(int level) override { calls.push_back(fmt::format("current_level {}", level)); }
    void ApplicationVersion(const std::string& version) override { calls.push_back("version " + version); }
    void CurrencyAccrual(int amount, const std::string& currency, bool purchased) override {
        // An accrual of 100 Gems with `purchased` true reads "accrual 100 Gems purchased".
        calls.push_back(fmt::format("accrual {} {} {}", amount, currency, purchased ? "purchased" : "earned"));
    }
    // The unnamed second text is not recorded; the line holds the id, amount, price and currency,
    // in that order.
    void InGamePurchase(const std::string& id, const std::string&, int amount, int price,
                        const std::string& currency) override {
        calls.push_back(fmt::format("in_game {} {} {} {}", id, amount, price, currency));
    }
    void RealPayment(const std::string& transaction, float price, const std::string& title,
                     const std::string& currency) override {
        // fmt writes the shortest text that gives the same float, so a price of 4.99f reads
        // "4.99".
        calls.push_back(fmt::format("payment {} {} {} {}", transaction, price, title, currency));
    }
    void StartProgression(const std::string& name, int difficulty) override {
        calls.push_back(fmt::format("start_progression {} {}", name, difficulty));
    }
    void EndProgression(const std::string& name, int difficulty, int seconds, bool success,
                        const std::map<std::string, int>&, const std::map<std::string, int>&) override {
        // The flag is written as "true" or "false", as in "end_progression Mission 2 35 true". The
        // two maps are not recorded.
        calls.push_back(fmt::format("end_progression {} {} {} {}", name, difficulty, seconds, success));
    }
    std::vector<Received> events;
    std::vector<std::string> calls;
};

class RecordingSocial final : public SocialNetwork {
public:
    void Initialise() override { initialised = true; }
    bool IsInitialised() const override { return initialised; }
    // Events are recorded even before Initialise(), so a test of that order has to check
    // `initialised` itself.
    void LogAppEvent(const std::string& name, const ReportValue::Members& parameters) override {
        events.push_back({name, {}, parameters, {}});
    }
    bool initialised = false;
    std::vector<Received> events;
};

class RecordingAttribution final : public AttributionService {
public:
    std::string InstallId() const override { return "attribution-id"; }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        events.push_back({name, {}, {}, values});
    }
    std::vector<Received> events;
};

class RecordingCrashes final : public CrashReporter {
public:
    void LogNonFatal(const std::string& what) override { reports.push_back(what); }
    std::vector<std::string> reports;
};

// Fixed answers let a test compare a whole payload built from them, whatever machine it runs on.
class FixedDevice final : public DeviceInfo {
public:
    std::string UniqueId() const override { return "device-id"; }
    std::string AdvertisingId() const override { return "ad-id"; }
    DevicePlatform Platform() const override { return DevicePlatform::Desktop; }
    std::string OperatingSystem() const override { return "Linux 6"; }
    std::string ApplicationVersion() const override { return "0.1.0"; }
    std::string HostAddress() override { return "127.0.0.1"; }
};

/// Keeps every posted body; requests end only when the test says so.
class RecordingHttp final : public HttpClient {
public:
    class Request final : public HttpRequest {
    public:
        bool IsDone() const override { return done; }
        std::string Error() const override { return error; }
        // Cancelling sets the flag but does not finish the request: IsDone() stays false until the
        // test sets `done`.
        void Cancel() override { cancelled = true; }
        bool done = false;
        bool cancelled = false;
        std::string error;
    };

    std::shared_ptr<HttpRequest> Post(const std::string& url, std::vector<std::uint8_t> body) override {
        urls.push_back(url);
        bodies.emplace_back(body.begin(), body.end());
        // The same index in `urls`, `bodies` and `requests` belongs to one post. The shared
        // pointer kept here lets the test finish a request, or see that it was cancelled, even
        // after the caller has let go of it.
        requests.push_back(std::make_shared<Request>());
        return requests.back();
    }

    std::vector<std::string> urls;
    std::vector<std::string> bodies;
    std::vector<std::shared_ptr<Request>> requests;
};

/// The body of a post to the event endpoint, decoded back to its JSON text.
std::string DecodeBase64(const std::string& text);

}  // namespace rotfang::test
