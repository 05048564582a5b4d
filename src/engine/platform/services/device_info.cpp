/*
 * Tells the desktop's system name and release, and looks up its host address in the background.
 * The constructor starts a detached thread that resolves the host name and stores the result in a
 * HostLookup, which it owns jointly with the device object; HostAddress copies whatever is there
 * under the same mutex. The thread holds no pointer to the device, so either may end first.
 */
#include "engine/platform/services/device_info.hpp"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fmt/format.h>

#include <mutex>
#include <thread>

namespace rotfang {

/// Shared with the thread that looks the name up, which may outlive the device object.
struct HostLookup {
    std::mutex mutex;
    bool done = false;
    std::string address;
};

DesktopDeviceInfo::DesktopDeviceInfo(std::string installId, std::string advertisingId, std::string version,
                                     bool lookUpHost)
    : _installId(std::move(installId)),
      _advertisingId(std::move(advertisingId)),
      _version(std::move(version)),
      _lookup(std::make_shared<HostLookup>()) {
    // One byte is held back and the buffer starts zeroed, so a name that is cut short still ends
    // in a zero.
    char name[256] = {};
    if (!lookUpHost || ::gethostname(name, sizeof(name) - 1) != 0) {
        _lookup->done = true;
        return;
    }
    // A resolver that hangs must not hold the game, nor its end: the thread is left to finish alone.
    std::thread([lookup = _lookup, host = std::string(name)] {
        // Resolved before the lock is taken, so HostAddress never waits on the resolver.
        std::string address = LookUpLastAddress(host);
        std::lock_guard lock(lookup->mutex);
        lookup->address = std::move(address);
        lookup->done = true;
    }).detach();
}

DesktopDeviceInfo::~DesktopDeviceInfo() = default;

std::string DesktopDeviceInfo::OperatingSystem() const {
    utsname system{};
    if (::uname(&system) != 0) {
        return "Linux";
    }
    return fmt::format("{} {}", system.sysname, system.release);
}

std::string DesktopDeviceInfo::HostAddress() {
    std::lock_guard lock(_lookup->mutex);
    return _lookup->address;
}

std::string DesktopDeviceInfo::LookUpLastAddress(const std::string& hostName) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // With one socket type named, the resolver does not list the same address again for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(hostName.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        return {};
    }
    std::string last;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* address = nullptr;
        if (entry->ai_family == AF_INET) {
            address = &reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr;
        } else if (entry->ai_family == AF_INET6) {
            address = &reinterpret_cast<const sockaddr_in6*>(entry->ai_addr)->sin6_addr;
        }
        // An entry of another family leaves the pointer null and the previous text stands. An IPv4
        // entry followed by an IPv6 one gives the IPv6 text.
        if (address != nullptr && ::inet_ntop(entry->ai_family, address, text, sizeof(text)) != nullptr) {
            last = text;
        }
    }
    ::freeaddrinfo(found);
    return last;
}

}  // namespace rotfang
