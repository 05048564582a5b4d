#include "services/platform_services.hpp"

#include "engine/core/guid.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/ui/ui_system.hpp"
#include "services/analytics/analytics_event_sender.hpp"
#include "services/analytics/analytics_manager.hpp"
#include "services/cloud/cloud_save_controller.hpp"
#include "services/notifications/notification_manager.hpp"
#include "services/purchases/game_iap_controller.hpp"
#include "services/purchases/sandbox_store_panel.hpp"
#include "toolkit/settings/player_prefs.hpp"

#include <random>

namespace rotfang {

namespace {

/// An id made once for this install and kept in the settings store.
std::string InstallValue(std::string_view key) {
    SettingsStore& store = PlayerPrefs::Store();
    std::string value = store.GetString(key);
    if (value.empty()) {
        std::random_device device;
        Random random((static_cast<std::uint64_t>(device()) << 32) | device());
        value = Guid::New(random).ToString();
        store.SetString(key, value);
        store.Flush();
    }
    return value;
}

}  // namespace

PlatformServices::PlatformServices(PlatformServiceOptions options) : _options(std::move(options)) {}

PlatformServices::~PlatformServices() {
    SandboxStorePanel::UseStore(nullptr);
    if (_store) {
        GameIAPController::StopListening(*_store);
    }
    AnalyticsEventSender::UseClient(nullptr);
    AnalyticsManager::UseServices({});
}

void PlatformServices::Start() {
    const std::filesystem::path& folder = _options.dataFolder;
    _platform = std::make_unique<JsonLinesAnalyticsPlatform>(folder);
    _mobile = std::make_unique<JsonLinesMobileAnalytics>(folder);
    _social = std::make_unique<JsonLinesSocialNetwork>(folder);
    _attribution = std::make_unique<JsonLinesAttribution>(folder, InstallValue(InstallIdKey));
    _crashes = std::make_unique<JsonLinesCrashReporter>(folder);
    // The host's address is looked up only when events may leave the machine anyway.
    _device = std::make_unique<DesktopDeviceInfo>(InstallValue(InstallIdKey), InstallValue(AdvertisingIdKey),
                                                  _options.version, !_options.eventsUrl.empty());
    _notifications = std::make_unique<DesktopNotifications>();
    _store = std::make_unique<SandboxPurchaseStore>(
        ContentSystem::Current().Load<StoreCatalogue>(StoreCatalogue::AssetPath).Products());
    _savedGames = MakeFolderSavedGamesStore(_options.cloudFolder);

    // The sender also ends the session at quit, so it is there in every run; it posts only with an endpoint.
    if (!_options.eventsUrl.empty()) {
        _http = MakeCurlHttpClient();
        AnalyticsEventSender::UseClient(_http.get());
    }
    SceneObject& sender = ContentSystem::Current().Instantiate(AnalyticsEventSender::TemplatePath);
    if (!_options.eventsUrl.empty()) {
        sender.GetComponent<AnalyticsEventSender>()->eventsURL =
            AnalyticsEventSender::EndpointAddress(_options.eventsUrl);
    }

    AnalyticsManager::UseServices({.platform = _platform.get(),
                                   .mobile = _mobile.get(),
                                   .social = _social.get(),
                                   .attribution = _attribution.get(),
                                   .crashes = _crashes.get(),
                                   .device = _device.get(),
                                   .notifications = _notifications.get()});
    GameIAPController::Listen(*_store);
    SandboxStorePanel::UseStore(_store.get());
    if (Application::Current().FindSystem<UiSystem>() != nullptr) {
        // The confirmation of the sandbox store stays above every scene.
        Scenes().DontDestroyOnLoad(ContentSystem::Current().Instantiate(SandboxStorePanel::ScreenPath));
    }
    NotificationManager::Initialize(*_notifications);
    CloudSaveController::SetupCloudSave(*_savedGames);
}

void PlatformServices::BeginFrame() {
    if (!_savedGames) {
        return;
    }
    _savedGames->Poll();
    // Analytics listens to the record, so it starts once the cloud copy had its chance to replace it.
    if (!AnalyticsManager::IsInit() && !CloudSaveController::IsConnecting()) {
        AnalyticsManager::Init(std::string(GameId));
    }
}

}  // namespace rotfang
