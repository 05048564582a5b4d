/*
 * Exercises AnalyticsEventSender over real loopback sockets and over a recording client, checking
 * what a post holds, when it is retried and that neither a frame nor shutting down waits on the
 * network. Two small servers with their own threads play the far end: one stays silent, the other
 * replies with a chosen status and stores the request. The fixture passes the client in through a
 * static setter and steps game time frame by frame, so time-outs count game seconds while the
 * sockets run in real time.
 */
#include "services/analytics/analytics_event_sender.hpp"
#include "services/analytics/analytics_manager.hpp"
#include "tests/services/recording_services.hpp"
#include "tests/support/engine_fixture.hpp"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace rotfang {
namespace {

using Wall = std::chrono::steady_clock;

/// A server on loopback that takes connections and never answers.
class SilentServer {
public:
    SilentServer() {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // The port is left at zero, so the system picks a free one, and getsockname reads back
        // which it was.
        if (::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::listen(_socket, 64) != 0) {
            throw std::runtime_error("the silent server could not listen on loopback");
        }
        port = ntohs(address.sin_port);
        // Started last, once the socket listens. The thread blocks in accept until a client comes,
        // and a negative result, as after the destructor's shutdown, ends it.
        _thread = std::thread([this] {
            while (true) {
                const int connection = ::accept(_socket, nullptr, nullptr);
                if (connection < 0) {
                    return;
                }
                // Accepted connections are kept open, so the client sees a request without a reply
                // rather than a closed socket.
                std::lock_guard lock(_mutex);
                _connections.push_back(connection);
            }
        });
    }
    ~SilentServer() {
        ::shutdown(_socket, SHUT_RDWR);
        ::close(_socket);
        // The shutdown above wakes the blocked accept, which lets the join return. Only then can
        // the connections be walked without the mutex.
        _thread.join();
        for (int connection : _connections) {
            ::close(connection);
        }
    }
    int Connections() {
        std::lock_guard lock(_mutex);
        return static_cast<int>(_connections.size());
    }

    int port = 0;

private:
    int _socket = -1;
    std::thread _thread;
    std::mutex _mutex;
    std::vector<int> _connections;
};

/// An HTTP server on loopback that answers every post with one status and keeps what it was sent.
class AnsweringServer {
public:
    explicit AnsweringServer(int status) {
        _server.Post("/lx/events", [this, status](const httplib::Request& request, httplib::Response& response) {
            // The handler runs on one of the server's own threads, while the test's thread polls
            // Count.
            std::lock_guard lock(_mutex);
            bodies.push_back(request.body);
            contentTypes.push_back(request.get_header_value("Content-Type"));
            response.status = status;
        });
        // Binding before the thread starts makes the port known here. listen_after_bind then
        // blocks until stop, hence the separate thread.
        port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Waits for the server's loop, so that no test posts to or stops a server that has not
        // started.
        while (!_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~AnsweringServer() {
        _server.stop();
        _thread.join();
    }
    size_t Count() {
        std::lock_guard lock(_mutex);
        return bodies.size();
    }

    int port = 0;
    // Tests read these two directly, but only after Count has shown that the post is in.
    std::vector<std::string> bodies;
    std::vector<std::string> contentTypes;

private:
    httplib::Server _server;
    std::thread _thread;
    std::mutex _mutex;
};

class AnalyticsEventSenderTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        client = MakeCurlHttpClient();
        AnalyticsEventSender::UseClient(client.get());
        sender = &TestScene().CreateObject("Sender").AddComponent<AnalyticsEventSender>();
    }
    void TearDown() override {
        // UseClient takes a bare pointer and the fixture keeps ownership, so the pointer is
        // withdrawn before the client is destroyed.
        AnalyticsEventSender::UseClient(nullptr);
        EngineTest::TearDown();
    }

    /// Runs frames of `frameLength` game seconds, each followed by a real pause, until `done` or `limit`
    /// frames; fails when a frame takes long.
    void RunUntil(const std::function<bool()>& done, int limit, float frameLength) {
        // The condition is tested before each frame, so one that already holds runs none. Reaching
        // the limit is no failure here: callers check the outcome themselves.
        for (int frame = 0; frame < limit && !done(); ++frame) {
            const auto start = Wall::now();
            Frames(1, frameLength);
            ASSERT_LT(Wall::now() - start, std::chrono::milliseconds(50)) << "a frame waited on the network";
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    static std::vector<std::uint8_t> Body() {
        AnalyticsEventTutorialStep step;
        step.Step = 4;
        step.SessionNumber = 3;
        step.IP = "127.0.0.1";
        return AnalyticsManager::EncodeOwnPayload(step, "0f8fad5b-d9cb-469f-a165-70867728950e");
    }

    std::unique_ptr<HttpClient> client;
    AnalyticsEventSender* sender = nullptr;
};

TEST_F(AnalyticsEventSenderTest, ARealServerDecodesThePostedBodyToTheEventsJson) {
    AnsweringServer server(200);
    sender->eventsURL = fmt::format("http://127.0.0.1:{}/lx/events", server.port);
    sender->Send(Body());
    // 2000 frames with a pause of 2 ms give the post at least 4 s of real time to arrive.
    RunUntil([&] { return server.Count() == 1; }, 2000, 1.0f / 60);

    ASSERT_EQ(server.Count(), 1u);
    EXPECT_EQ(server.contentTypes[0], "application/x-www-form-urlencoded");
    const std::string json = test::DecodeBase64(server.bodies[0]);
    // The ordered variant keeps the keys as they were sent; plain json would sort them and hide a
    // wrong order.
    const auto decoded = nlohmann::ordered_json::parse(json);
    std::vector<std::string> keys;
    for (const auto& [key, value] : decoded.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"event", "properties", "guid"}));
    EXPECT_EQ(decoded["event"], "Tutorial_Step");
    EXPECT_EQ(decoded["guid"], "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(decoded["properties"]["Step"], 4);
    EXPECT_EQ(decoded["properties"]["SessionNumber"], 3);
    EXPECT_EQ(decoded["properties"]["EventName"], "Tutorial_Step");
    EXPECT_EQ(decoded["properties"].begin().key(), "EventName");
    // Equal text after dumping shows that the body is indented by exactly two spaces.
    EXPECT_EQ(json, decoded.dump(2));
    Frames(5);
}

TEST_F(AnalyticsEventSenderTest, ASilentServerGetsElevenAttemptsAndNeitherAFrameNorTheQuitWaits) {
    SilentServer server;
    sender->eventsURL = fmt::format("http://127.0.0.1:{}/lx/events", server.port);
    sender->Send(Body());
    // Each attempt waits 30 s of game time, 120 frames; the last 200 frames would see a twelfth.
    RunUntil([] { return false; }, 11 * 120 + 200, 0.25f);
    // The server accepts on its own thread, so the count may lag behind the frames; up to 3 s of
    // real time lets it catch up.
    const auto deadline = Wall::now() + std::chrono::seconds(3);
    while (server.Connections() < 11 && Wall::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(server.Connections(), 11);

    // A fresh send comes first, so that the client is dropped while a request is still unanswered.
    sender->Send(Body());
    Frames(2);
    const auto quit = Wall::now();
    AnalyticsEventSender::UseClient(nullptr);
    client.reset();
    EXPECT_LT(Wall::now() - quit, std::chrono::milliseconds(500));
}

TEST_F(AnalyticsEventSenderTest, AnErrorStatusIsLoggedOnceAndNotRetried) {
    AnsweringServer server(500);
    sender->eventsURL = fmt::format("http://127.0.0.1:{}/lx/events", server.port);
    sender->Send(Body());
    // Waits for the log and not for the server's count, as the status has to travel back to the
    // sender before it is logged.
    RunUntil([&] { return log.CountErrors("Failed to send event to") > 0; }, 2000, 1.0f / 60);
    log.ExpectError(fmt::format("Failed to send event to http://127.0.0.1:{}/lx/events with error", server.port));
    // 200 frames of 1 s are 200 s of game time, over six waits of 30 s, so a retry would show.
    RunUntil([] { return false; }, 200, 1.0f);
    EXPECT_EQ(server.Count(), 1u);
}

TEST_F(AnalyticsEventSenderTest, WithTheTimeScaleAtZeroAnAttemptWaitsForItsAnswer) {
    test::RecordingHttp http;
    AnalyticsEventSender::UseClient(&http);
    sender->eventsURL = "https://events.test/lx/events";
    GameTime().SetTimeScale(0);
    sender->Send(Body());
    // At normal scale 600 frames of 0.25 s would be 150 s, enough for five time-outs; at scale
    // zero no game time passes.
    Frames(600, 0.25f);
    EXPECT_EQ(http.bodies.size(), 1u);
    GameTime().SetTimeScale(1);
    // 121 frames of 0.25 s make 30.25 s, just past the wait of 30 s, so exactly one retry falls
    // due.
    Frames(121, 0.25f);
    EXPECT_EQ(http.bodies.size(), 2u) << "a time-out retries";
}

TEST(AnalyticsEndpointTest, AnAddressOfAHostAloneTakesTheEventsPath) {
    // An address with no path, or only a slash, gets the events path without a doubled slash. An
    // address with a path of its own is used unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"https://events.example", "https://events.example/lx/events"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/lx/events"},
        {"https://events.example/lx/events", "https://events.example/lx/events"},
        {"https://events.example/other/place", "https://events.example/other/place"},
    };
    for (const auto& [given, used] : cases) {
        EXPECT_EQ(AnalyticsEventSender::EndpointAddress(given), used) << given;
    }
}

}  // namespace
}  // namespace rotfang
