/*
 * Checks which reminders are scheduled when the game is paused, and who hears of a registration
 * id. A recording double takes the place of the device: the manager is initialised with it, the
 * application is paused and resumed, and the test reads what is left pending. Times are measured
 * against the fixture's clock, so they come out as exact minutes.
 */
#include "services/notifications/notification_manager.hpp"
#include "data/economy/energy_controller.hpp"
#include "tests/data/economy/economy_fixture.hpp"

namespace rotfang {
namespace {

/// Stands in for a phone's notification service.
class PhoneNotifications final : public LocalNotifications {
public:
    explicit PhoneNotifications(DevicePlatform platform) : platform(platform) {}
    DevicePlatform Platform() const override { return platform; }
    void Initialise() override { ++initialised; }
    void CancelAll() override { pending.clear(); }
    void Schedule(const ScheduledNotification& notification) override { pending.push_back(notification); }

    // The pointer leads into `pending`, so it is good only until the next `CancelAll` or
    // `Schedule`.
    const ScheduledNotification* Find(int id) const {
        const auto found = std::ranges::find(pending, id, &ScheduledNotification::id);
        return found == pending.end() ? nullptr : &*found;
    }

    DevicePlatform platform;
    int initialised = 0;
    std::vector<ScheduledNotification> pending;
};

class NotificationTest : public test::EconomyTest {
protected:
    // Resumes at once, so a test can pause again; what it then finds pending has outlasted the
    // resume.
    void Pause() {
        Application::Current().SetPaused(true);
        Application::Current().SetPaused(false);
    }
    double MinutesUntil(const ScheduledNotification& notification) {
        return notification.when.SecondsSince(clock.Now()) / 60.0;
    }
};

TEST_F(NotificationTest, APauseOnAPhoneSchedulesTheReminderSet) {
    PhoneNotifications phone(DevicePlatform::Android);
    NotificationManager::Initialize(phone);
    State().SetEnergy(0);
    // Two minutes of a five-minute tick have passed, so the first point is 3 minutes away. The
    // other 29 take 5 minutes each, which gives 148 minutes until energy is full.
    State().LastEnergyTickTime = SecondsAgo(120);
    Pause();

    const ScheduledNotification* energy = phone.Find(NotificationManager::EnergyId);
    ASSERT_NE(energy, nullptr);
    EXPECT_NEAR(MinutesUntil(*energy), 3 + 29 * 5, 0.01);
    EXPECT_EQ(energy->title, "Rotfang");
    EXPECT_EQ(energy->text, "\U0001F9DF You have full energy, let's go get some zombies! \U0001F9DF");
    EXPECT_EQ(energy->userData.at("notification_group_summary"), "Rotfang");
    EXPECT_NEAR(MinutesUntil(*phone.Find(NotificationManager::OneDayId)), 24 * 60, 0.01);
    EXPECT_NEAR(MinutesUntil(*phone.Find(NotificationManager::TwoDaysId)), 48 * 60, 0.01);
    EXPECT_EQ(phone.Find(NotificationManager::SevenDaysId)->text,
              "\U0001F9DF \U0001F911 You have free bonuses and chests to open! \U0001F911 \U0001F9DF");
    // A new player's daily bonus is claimable already.
    EXPECT_EQ(phone.Find(NotificationManager::DailyBonusId), nullptr);

    // At 5 energy the energy reminder is left out. The daily bonus is still missing, so the
    // reminders for one, two and seven days make up the three. `energy` must not be used after
    // this pause, which refills the vector.
    State().SetEnergy(5);
    Pause();
    EXPECT_EQ(phone.Find(NotificationManager::EnergyId), nullptr);
    EXPECT_EQ(phone.pending.size(), 3u) << "each pause replaces the whole set";
}

TEST_F(NotificationTest, ADesktopStaysInactive) {
    PhoneNotifications desktop(DevicePlatform::Desktop);
    NotificationManager::Initialize(desktop);
    Pause();
    EXPECT_FALSE(NotificationManager::IsActive());
    // The platform is checked before the service is touched: on a desktop `Initialise` is never
    // called.
    EXPECT_EQ(desktop.initialised, 0);
    EXPECT_TRUE(desktop.pending.empty());
}

TEST_F(NotificationTest, ARegistrationIdAfterASceneChangeReachesOnlyNewListeners) {
    PhoneNotifications phone(DevicePlatform::IPhone);
    NotificationManager::Initialize(phone);
    int early = 0;
    NotificationManager::OnInitialized().Add([&](const std::string&) { ++early; });
    // Changing the active scene drops the listeners added so far, so the early one, added under
    // the old scene, stays at 0 when the id arrives.
    Scenes().SetActiveScene(Scenes().CreateScene("Menus"));
    int late = 0;
    NotificationManager::OnInitialized().Add([&](const std::string&) { ++late; });
    phone.RegistrationId.Raise("token-1");
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, 1);
    // The token is also stored, so code that did not listen in time can still read it.
    EXPECT_EQ(NotificationManager::DeviceToken(), "token-1");
}

}  // namespace
}  // namespace rotfang
