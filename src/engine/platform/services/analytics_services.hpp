#pragma once

#include "engine/platform/services/report_value.hpp"

#include <map>
#include <string>

namespace rotfang {

/// The analytics platform: named events with flat parameters, and properties of the player.
class AnalyticsPlatform {
public:
    virtual ~AnalyticsPlatform() = default;
    virtual void LogEvent(const std::string& name, const ReportParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

/// The mobile analytics service: custom events, sessions, tutorial steps, levels, progressions and money.
class MobileAnalytics {
public:
    /// Tutorial steps for its start and its completion.
    static constexpr int TutorialStarted = -1;
    static constexpr int TutorialCompleted = -2;

    virtual ~MobileAnalytics() = default;
    virtual void CustomEvent(const std::string& name, const ReportParameters& parameters) = 0;
    virtual void StartSession() = 0;
    virtual void EndSession() = 0;
    virtual void TutorialStep(int step) = 0;
    virtual void LevelUp(int level, const std::map<std::string, int>& resources) = 0;
    virtual void CurrentLevel(int level) = 0;
    virtual void ApplicationVersion(const std::string& version) = 0;
    virtual void CurrencyAccrual(int amount, const std::string& currency, bool purchased) = 0;
    virtual void InGamePurchase(const std::string& purchaseId, const std::string& purchaseType, int amount, int price,
                                const std::string& currency) = 0;
    virtual void RealPayment(const std::string& transactionId, float price, const std::string& productTitle,
                             const std::string& currencyCode) = 0;
    virtual void StartProgression(const std::string& name, int difficulty) = 0;
    virtual void EndProgression(const std::string& name, int difficulty, int seconds, bool success,
                                const std::map<std::string, int>& earned, const std::map<std::string, int>& spent) = 0;
};

/// The social network's event logging.
class SocialNetwork {
public:
    virtual ~SocialNetwork() = default;
    virtual void Initialise() = 0;
    virtual bool IsInitialised() const = 0;
    virtual void LogAppEvent(const std::string& name, const ReportValue::Members& parameters) = 0;
};

/// The install-attribution service.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    /// Its own id of this install.
    virtual std::string InstallId() const = 0;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};

/// Where failures that the game survives are reported.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    virtual void LogNonFatal(const std::string& what) = 0;
};

}  // namespace rotfang
