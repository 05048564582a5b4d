#pragma once

#include "engine/core/event.hpp"
#include "engine/core/time.hpp"

#include <map>
#include <string>

namespace rotfang {

/// The device's kind, as the services tell it.
enum class DevicePlatform { Desktop, Android, IPhone };

/// One reminder handed to the device.
struct ScheduledNotification {
    int id = 0;
    DateTime when;
    std::string title;
    std::string text;
    std::map<std::string, std::string> userData;
};

/// The device's local notifications: reminders shown at a time while the game is in the background.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual DevicePlatform Platform() const = 0;
    /// Sets the service up: the game handles received notifications, ids are the game's own.
    virtual void Initialise() = 0;
    virtual void CancelAll() = 0;
    virtual void Schedule(const ScheduledNotification& notification) = 0;

    /// The push registration id the service reports.
    Event<const std::string&> RegistrationId;
    /// A notification was opened: its id and text.
    Event<int, const std::string&> Clicked;
};

/// A desktop has no reminders while the game is closed: it does nothing and says it is a desktop.
class DesktopNotifications final : public LocalNotifications {
public:
    DevicePlatform Platform() const override { return DevicePlatform::Desktop; }
    void Initialise() override {}
    void CancelAll() override {}
    void Schedule(const ScheduledNotification&) override {}
};

}  // namespace rotfang
