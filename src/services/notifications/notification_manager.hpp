#pragma once

#include "engine/core/event.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/services/local_notifications.hpp"

#include <string>

namespace rotfang {

/// One reminder the game schedules.
struct NotificationData {
    NotificationData(DateTime triggerWhen, std::string title, std::string text, int number, bool isMergeable);
    NotificationData(double delaySeconds, std::string title, std::string text, int number, bool isMergeable);

    void MergeNotifications(const NotificationData& other) { Text += "\n" + other.Text; }

    int Number = 0;
    DateTime TriggerWhen;
    std::string Title;
    std::string Text;
    std::string ImageUrl;
    bool IsMergeable = true;
};

/// Rebuilds the device's reminders (full energy, come-back reminders, a ready daily bonus) each time the
/// game goes to the background. It works only on a phone; on a desktop it stays inactive.
class NotificationManager {
public:
    static constexpr int EnergyId = 1;
    static constexpr int OneDayId = 3;
    static constexpr int TwoDaysId = 4;
    static constexpr int DailyBonusId = 5;
    static constexpr int SevenDaysId = 7;

    /// Sets the manager up on the device's service, which must outlive the run's use of it.
    static void Initialize(LocalNotifications& service);
    static bool IsActive();
    static void OnApplicationPause(bool didPause);
    static void SetupLocalNotifications();
    static void ScheduleNotification(const NotificationData& data);

    static const std::string& DeviceToken();
    /// Raised once with the registration id; its listeners are dropped after a raise and on every change
    /// of active scene.
    static Event<const std::string&>& OnInitialized();
};

}  // namespace rotfang
