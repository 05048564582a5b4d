/*
 * Turns each analytics body into a post run by its own coroutine, which waits for the reply and
 * starts itself again with a higher attempt number after a timeout. The client lives in per-run
 * storage rather than in the component, so it can be set without a sender instance, and both Send
 * and the routine read it from there.
 */
#include "services/analytics/analytics_event_sender.hpp"

#include "engine/core/run_long.hpp"
#include "services/analytics/analytics_manager.hpp"
#include "toolkit/promises/www_util.hpp"

namespace rotfang {

namespace {

struct Client {
    HttpClient* client = nullptr;
};

}  // namespace

void AnalyticsEventSender::Describe(Fields<AnalyticsEventSender>& fields) {
    fields.Inherit<MonoSingleton<AnalyticsEventSender>>();
    fields.Add("eventsURL", &AnalyticsEventSender::eventsURL);
    fields.Add("gameID", &AnalyticsEventSender::gameID);
    fields.Bounded("timeout", &AnalyticsEventSender::_timeout, 0.0f, 3600.0f);
    fields.Bounded("maxRetryAmount", &AnalyticsEventSender::_maxRetryAmount, 0, 100);
}

// Skips the scheme first, because its slashes would otherwise be taken for the start of a path.
// "host" and "host/" both become "host/lx/events", while "host/v2" and "host?x=1" come back
// unchanged.
std::string AnalyticsEventSender::EndpointAddress(std::string_view url) {
    const size_t scheme = url.find("://");
    const size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    const size_t path = url.find_first_of("/?#", hostStart);
    if (path == std::string_view::npos) {
        return fmt::format("{}{}", url, EventsPath);
    }
    if (url.substr(path) == "/") {
        return fmt::format("{}{}", url.substr(0, path), EventsPath);
    }
    return std::string(url);
}

void AnalyticsEventSender::UseClient(HttpClient* client) {
    RunLong<Client>().client = client;
}

void AnalyticsEventSender::InternalInit() {
    Application::Current().ApplicationQuitting.Add(this, [] {
        // The application can quit before the analytics manager was set up, in which case there is
        // no session to end.
        if (AnalyticsManager::IsInit()) {
            AnalyticsManager::SendSessionEndEvent();
        }
    });
}

void AnalyticsEventSender::Send(std::vector<std::uint8_t> body) {
    if (RunLong<Client>().client == nullptr || eventsURL.empty()) {
        return;
    }
    StartRoutine(SendEventRoutine(eventsURL, std::move(body), 0));
}

// Attempts count from 0, so the default limit of 10 allows eleven posts; at 30 seconds each, the
// routine gives up after about 330 seconds. A request that finishes with an error is logged and
// not retried.
Routine AnalyticsEventSender::SendEventRoutine(std::string url, std::vector<std::uint8_t> data, int retryAttempt) {
    HttpClient* client = RunLong<Client>().client;
    if (client == nullptr) {
        co_return;
    }
    // Both arguments are passed without a move, because a retry still needs them.
    std::shared_ptr<HttpRequest> request = client->Post(url, data);
    // Stopping the routine (its object destroyed) stops the transfer with it.
    struct CancelOnExit {
        std::shared_ptr<HttpRequest> request;
        ~CancelOnExit() {
            if (request && !request->IsDone()) {
                request->Cancel();
            }
        }
    } cancel{request};
    co_yield WWWUtil::WaitForWww(request, _timeout);
    if (!request->IsDone()) {
        if (retryAttempt >= _maxRetryAmount) {
            co_return;
        }
        // The guard above would cancel only when this frame ends, which is after all nested
        // retries. Cancelling here keeps the timed-out post from running alongside its
        // replacement.
        request->Cancel();
        co_yield SendEventRoutine(std::move(url), std::move(data), retryAttempt + 1);
        co_return;
    }
    if (const std::string error = request->Error(); !error.empty()) {
        Log::Error("Failed to send event to {} with error {}", url, error);
    }
}

}  // namespace rotfang
