/*
 * Checks that asking for the host address returns at once, whether or not a look-up was requested,
 * and that the look-up itself yields an address or an empty string.
 */
#include "engine/platform/services/device_info.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace rotfang {
namespace {

using Wall = std::chrono::steady_clock;

TEST(DeviceInfoTest, TheHostAddressNeverWaitsAndStaysEmptyWhenNotLookedUp) {
    const auto start = Wall::now();
    DesktopDeviceInfo quiet("install", "ads", "1.0", false);
    DesktopDeviceInfo asking("install", "ads", "1.0", true);
    EXPECT_EQ(quiet.HostAddress(), "");
    // The result is ignored because the look-up may or may not have finished by now.
    asking.HostAddress();
    EXPECT_LT(Wall::now() - start, std::chrono::milliseconds(100)) << "the look-up runs apart";
}

TEST(DeviceInfoTest, ALookUpGivesTheEntrysLastAddressOrNothing) {
    const std::string local = DesktopDeviceInfo::LookUpLastAddress("localhost");
    // Which of the two comes back depends on how the machine resolves the name.
    EXPECT_TRUE(local == "127.0.0.1" || local == "::1") << local;
    EXPECT_EQ(DesktopDeviceInfo::LookUpLastAddress(""), "");
}

}  // namespace
}  // namespace rotfang
