#pragma once

#include "engine/platform/services/local_notifications.hpp"

#include <future>
#include <memory>
#include <string>

namespace rotfang {

/// What the device tells of itself to the analytics services.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    /// Random, made once for each install.
    virtual std::string UniqueId() const = 0;
    virtual std::string AdvertisingId() const = 0;
    virtual DevicePlatform Platform() const = 0;
    virtual std::string OperatingSystem() const = 0;
    virtual std::string ApplicationVersion() const = 0;
    /// The last address of the device's own host name as text; empty while it is not known. It never
    /// waits: the look-up runs on a thread of its own and a failed one stays empty.
    virtual std::string HostAddress() = 0;
};

/// The desktop: ids kept in the settings store, the kernel's name and release, and a look-up started at once.
class DesktopDeviceInfo final : public DeviceInfo {
public:
    /// `installId` and `advertisingId` are this install's own, made once and stored by the caller. Without
    /// `lookUpHost` the address stays empty, so that nothing asks the network.
    DesktopDeviceInfo(std::string installId, std::string advertisingId, std::string version, bool lookUpHost);
    ~DesktopDeviceInfo() override;

    std::string UniqueId() const override { return _installId; }
    std::string AdvertisingId() const override { return _advertisingId; }
    DevicePlatform Platform() const override { return DevicePlatform::Desktop; }
    std::string OperatingSystem() const override;
    std::string ApplicationVersion() const override { return _version; }
    std::string HostAddress() override;

    /// The last address of a host name's entry, or empty when the look-up fails; it may take long.
    static std::string LookUpLastAddress(const std::string& hostName);

private:
    std::string _installId;
    std::string _advertisingId;
    std::string _version;
    std::shared_ptr<struct HostLookup> _lookup;
};

}  // namespace rotfang
