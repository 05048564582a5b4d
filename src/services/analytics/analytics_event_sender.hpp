#pragma once

#include "engine/core/routine.hpp"
#include "engine/platform/services/http_client.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rotfang {

/// Carries analytics events to the game's own event endpoint: each event is posted by a routine of its
/// own, which waits a while of game time and tries again only when the post timed out. Nothing is queued
/// or stored. When the application quits, it ends the analytics session.
class AnalyticsEventSender final : public MonoSingleton<AnalyticsEventSender> {
public:
    /// The sender every run places, kept across scenes.
    static constexpr const char* TemplatePath = "Services/EventSender";
    /// Where on its host the endpoint takes events.
    static constexpr std::string_view EventsPath = "/lx/events";

    /// The endpoint at an address: one that names only a host is given `EventsPath`.
    static std::string EndpointAddress(std::string_view url);

    static void Describe(Fields<AnalyticsEventSender>& fields);

    /// The client that posts; without one, events are dropped. It must outlive the run's use of it.
    static void UseClient(HttpClient* client);

    /// Posts one body to `eventsURL`.
    void Send(std::vector<std::uint8_t> body);
    Routine SendEventRoutine(std::string url, std::vector<std::uint8_t> data, int retryAttempt);

    std::string eventsURL;
    std::string gameID;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    float _timeout = 30;
    int _maxRetryAmount = 10;
};

}  // namespace rotfang
