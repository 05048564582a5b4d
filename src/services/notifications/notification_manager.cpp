/*
 * Plans the phone's local reminders from the player's record. Initialize stores the service once
 * and, off the desktop, hooks up the registration id, scene changes and the application's pause.
 * Each pause then cancels the planned reminders and schedules a new set from the record as it
 * stands. The functions share one run-long state, and IsActive, which reads the service from it,
 * decides whether anything reaches the device.
 */
#include "services/notifications/notification_manager.hpp"

#include "data/economy/energy_controller.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_long.hpp"
#include "engine/scene/application.hpp"
#include "toolkit/core/mono_helper.hpp"

namespace rotfang {

namespace {

constexpr const char* Title = "Rotfang";

struct Notifications {
    LocalNotifications* service = nullptr;
    bool initialised = false;
    std::string deviceToken;
    Event<const std::string&> onInitialized;
};

Notifications& Get() {
    return RunLong<Notifications>();
}

DateTime Now() {
    return Application::Current().GetClock().Now();
}

void OnSendRegistrationId(const std::string& id) {
    Log::Info("Device token set to {}", id);
    Notifications& state = Get();
    // The token is stored before the raise, so a listener that asks for DeviceToken already gets
    // the new id.
    state.deviceToken = id;
    state.onInitialized.Raise(id);
    state.onInitialized.Clear();
}

}  // namespace

NotificationData::NotificationData(DateTime triggerWhen, std::string title, std::string text, int number,
                                   bool isMergeable)
    : Number(number),
      TriggerWhen(triggerWhen),
      Title(std::move(title)),
      Text(std::move(text)),
      IsMergeable(isMergeable) {}

// The delay becomes a fixed moment here, by the application's clock, so it counts from
// construction and not from scheduling.
NotificationData::NotificationData(double delaySeconds, std::string title, std::string text, int number,
                                   bool isMergeable)
    : NotificationData(Now().AddSeconds(delaySeconds), std::move(title), std::move(text), number, isMergeable) {}

void NotificationManager::Initialize(LocalNotifications& service) {
    Notifications& state = Get();
    if (state.initialised) {
        return;
    }
    // Set before the desktop check, so the first call is final on every platform and a later one
    // can't swap the service or add the listeners twice.
    state.initialised = true;
    // IsActive reads this pointer, so it has to be stored before the call below.
    state.service = &service;
    if (!IsActive()) {
        return;
    }
    Scenes().ActiveSceneChanged.Add([](Scene&, Scene&) { Get().onInitialized.Clear(); });
    // Added before Initialise, so an id that arrives during that call is not missed.
    service.RegistrationId.Add(&OnSendRegistrationId);
    Log::Info("Initializing NotificationManager");
    service.Initialise();
    service.CancelAll();
    QvMonoHelper::HelperObject().ApplicationPause.Add(&OnApplicationPause);
}

bool NotificationManager::IsActive() {
    const LocalNotifications* service = Get().service;
    return service != nullptr && service->Platform() != DevicePlatform::Desktop;
}

void NotificationManager::OnApplicationPause(bool didPause) {
    if (didPause) {
        SetupLocalNotifications();
    }
}

void NotificationManager::SetupLocalNotifications() {
    if (!IsActive()) {
        return;
    }
    // Clearing first keeps repeated pauses from piling up reminders and drops those that no longer
    // apply, such as one for energy that has since filled.
    Get().service->CancelAll();
    PlayerState& record = PlayerStateController::GetState();
    if (record.Energy() <= 4) {
        // The next tick brings one energy and each one after it takes a full interval. If the
        // maximum were 5, an energy of 3 would wait for the next tick plus one interval.
        const TimeSpan untilFull = EnergyController::GetTimeToNextTick() +
                                   (PlayerState::MaxEnergy - 1 - record.Energy()) * EnergyController::NewEnergyIn;
        const double seconds = std::chrono::duration<double>(untilFull).count();
        ScheduleNotification(
            NotificationData(seconds, Title, "You have full energy, let's go get some zombies!", EnergyId, true));
    }
    ScheduleNotification(NotificationData(86400.0, Title, "The survivor camp needs you!", OneDayId, true));
    ScheduleNotification(
        NotificationData(2 * 86400.0, Title, "HELP! We are being overrun by zombies!", TwoDaysId, true));
    ScheduleNotification(NotificationData(
        7 * 86400.0, Title, "\U0001F911 You have free bonuses and chests to open! \U0001F911", SevenDaysId, true));
    // A claim time already reached gets no reminder; passing it on would only log the warning
    // about the past.
    if (record.NextDailyBonusClaimTime().SecondsSince(Now()) > 0) {
        ScheduleNotification(NotificationData(record.NextDailyBonusClaimTime(), Title,
                                              "\U0001F4B0 Your free daily bonus is ready to claim! \U0001F4B0",
                                              DailyBonusId, true));
    }
}

void NotificationManager::ScheduleNotification(const NotificationData& data) {
    // Only a moment strictly before now is refused. This comes before the activity check, so a
    // past time is logged on a desktop too.
    if (Now().SecondsSince(data.TriggerWhen) > 0) {
        Log::Warning("Attempted to register notification at the past!");
        return;
    }
    // The pointer may be null here; it is used only after IsActive has ruled that out.
    LocalNotifications* service = Get().service;
    if (!IsActive()) {
        return;
    }
    ScheduledNotification notification{.id = data.Number,
                                       .when = data.TriggerWhen,
                                       .title = data.Title,
                                       .text = fmt::format("{0} {1} {0}", "\U0001F9DF", data.Text),
                                       .userData = {{"notification_group_summary", Title}}};
    // Neither constructor sets ImageUrl, so a picture is sent only when the caller fills it in
    // afterwards, and then only on Android.
    if (!data.ImageUrl.empty() && service->Platform() == DevicePlatform::Android) {
        notification.userData["image_url"] = data.ImageUrl;
    }
    service->Schedule(notification);
}

const std::string& NotificationManager::DeviceToken() {
    return Get().deviceToken;
}

Event<const std::string&>& NotificationManager::OnInitialized() {
    return Get().onInitialized;
}

}  // namespace rotfang
