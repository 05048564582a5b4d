#pragma once

#include "data/record/economy_types.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/services/analytics_services.hpp"
#include "engine/platform/services/device_info.hpp"
#include "engine/platform/services/local_notifications.hpp"
#include "services/analytics/analytics_events.hpp"

#include <map>
#include <optional>
#include <string>

namespace rotfang {

class BasePlayerProgressionState;
class BaseQuest;
class PlayerSurvivorState;
struct ChestOpenResult;
struct PickerAction;
struct StorePurchase;
struct StoreProduct;

/// The services that analytics reports to; any may be missing.
struct AnalyticsServices {
    AnalyticsPlatform* platform = nullptr;
    MobileAnalytics* mobile = nullptr;
    SocialNetwork* social = nullptr;
    AttributionService* attribution = nullptr;
    CrashReporter* crashes = nullptr;
    DeviceInfo* device = nullptr;
    LocalNotifications* notifications = nullptr;
};

/// The one place that reports what the player does: it listens to the game's events from `Init` on, turns
/// each into an event record, stamps the common fields and hands it to the services its flags name. A
/// service that fails is reported to the crash reporter; the game never hears of it.
class AnalyticsManager {
public:
    /// The services, as flags.
    enum AnalyticsVendorType : int {
        Vesk = 1,
        AnalyticsPlatform = 2,
        SocialNetwork = 4,
        Attribution = 8,
        MobileAnalytics = 16,
        All = 0x7fffffff,
    };
    static constexpr int PlatformAndMobile = AnalyticsPlatform | MobileAnalytics;
    static constexpr int MaxMinutesSessionPause = 30;
    static constexpr std::string_view SessionNumberKey = "SessionNumber";
    /// The platform's own name for the property of a finished tutorial.
    static constexpr std::string_view TutorialCompleteProperty = "tutorial_complete";

    /// Set before `Init`; the services must outlive the run's use of them.
    static void UseServices(const AnalyticsServices& services);
    static void Init(const std::string& gameId);
    static bool IsInit();

    static void SendEvent(AnalyticsEventBase& analyticsEvent, int vendors);
    static void StartNewSession();
    static void IncrementSession();
    static void SendSessionEndEvent();
    static bool CheckIsSessionEnd(double pauseSeconds);
    static void ProcessAttributionData(const std::map<std::string, std::string>& data);

    // The handlers, each subscribed by `Init`.
    static void OnIapComplete(const StorePurchase& purchase);
    static void OnIapFailed(const StoreProduct& product, const std::string& reason);
    static void OnNotificationClicked(int id, const std::string& text);
    static void OnPassedWorld(int world);
    static void OnBossCleared(int world, int boss, int attempts);
    static void OnMissionEnded(int world, bool didWin, bool didAbort);
    static void OnPickedStartingWeapon();
    static void OnSurvivorHealed(PlayerSurvivorState& survivor, int gemCost);
    static void OnPerkRerolled(int gemCost);
    static void AbilityPickerScreenOnActionTaken(const PickerAction& action);
    static void WeaponPickerScreenOnActionTaken(const PickerAction& action);
    static void MetaPerkPickerScreenOnActionTaken(const PickerAction& action);
    static void OnQuestCompleted(const BaseQuest& quest);
    static void OnContentUpgrade(BasePlayerProgressionState& item);
    static void OnChestOpened(const ChestOpenResult& result);
    static void OnTutorialCompleted();
    static void OnTutorialStarted();
    static void OnTutorialStepDone(int step);
    static void OnGemsChanged(int previous, int now, const std::string& reason);
    static void OnConvertedGemsToResource(ResourceType resource, int amount);
    static void OnDailyBonusClaimed(int day);
    static void OnAcceptedGdpr();
    static void OnApplicationPause(bool paused);

    /// The own endpoint's body: the payload as indented JSON, in UTF-8, as Base64 text.
    static std::vector<std::uint8_t> EncodeOwnPayload(const AnalyticsEventBase& analyticsEvent,
                                                      const std::string& guid);
    static std::string Base64(std::string_view bytes);
    /// Flat parameters for the platform and the mobile service: numbers stay numbers, texts and flags become
    /// text, and nulls, lists and nested records are left out.
    static ReportParameters ToParameters(const ReportValue::Members& dictionary);
};

}  // namespace rotfang
