#pragma once

#include "engine/platform/services/device_info.hpp"
#include "engine/platform/services/http_client.hpp"
#include "engine/platform/services/json_lines_services.hpp"
#include "engine/platform/services/local_notifications.hpp"
#include "engine/platform/services/purchase_store.hpp"
#include "engine/platform/services/saved_games_store.hpp"
#include "engine/scene/application.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace rotfang {

struct PlatformServiceOptions {
    /// The install's data folder, where the analytics files and the crash reports go.
    std::filesystem::path dataFolder;
    /// The saved-games folder; without one, cloud sign-in is refused.
    std::optional<std::filesystem::path> cloudFolder;
    /// The event endpoint; without one, nothing leaves the machine.
    std::string eventsUrl;
    std::string version;
};

/// The desktop's services for one run, and the frame work they need (answers of the saved-games store).
/// `Start` wires them into analytics, notifications, purchases and the cloud copy, as the boot does.
class PlatformServices final : public EngineSystem {
public:
    static constexpr std::string_view GameId = "rotfang";
    static constexpr std::string_view InstallIdKey = "DeviceInstallId";
    static constexpr std::string_view AdvertisingIdKey = "DeviceAdvertisingId";

    explicit PlatformServices(PlatformServiceOptions options);
    ~PlatformServices() override;
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    /// Needs the settings store and the content of the run. Starts the notifications, the store's answers and
    /// the cloud sign-in, and an event sender kept across scenes, which posts only with an event endpoint. Analytics
    /// starts in the first frame after the cloud's boot read has ended, on the record that it left.
    void Start();

    void BeginFrame() override;

    SavedGamesStore& SavedGames() { return *_savedGames; }
    SandboxPurchaseStore& Store() { return *_store; }
    /// Null without an event endpoint.
    HttpClient* Http() { return _http.get(); }
    CrashReporter& Crashes() { return *_crashes; }

private:
    PlatformServiceOptions _options;
    std::unique_ptr<JsonLinesAnalyticsPlatform> _platform;
    std::unique_ptr<JsonLinesMobileAnalytics> _mobile;
    std::unique_ptr<JsonLinesSocialNetwork> _social;
    std::unique_ptr<JsonLinesAttribution> _attribution;
    std::unique_ptr<JsonLinesCrashReporter> _crashes;
    std::unique_ptr<DesktopDeviceInfo> _device;
    std::unique_ptr<DesktopNotifications> _notifications;
    std::unique_ptr<SandboxPurchaseStore> _store;
    std::unique_ptr<SavedGamesStore> _savedGames;
    std::unique_ptr<HttpClient> _http;
};

}  // namespace rotfang
