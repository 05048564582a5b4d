/*
 * Sends HTTP posts on one worker thread, so that Post does not wait for the network. Post queues a
 * request and wakes the worker, which starts it, drives the transfers through one curl multi
 * handle and records the outcome in the shared request, where the caller polls for it. The
 * client's mutex guards only the queue and the stop flag; the curl transfers and the list of
 * running requests belong to the worker. Cancelling sets a flag that the worker looks at on each
 * round.
 */
#include "engine/platform/services/http_client.hpp"

#include "engine/core/log.hpp"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace rotfang {

namespace {

/// A request as both threads see it.
class CurlRequest final : public HttpRequest {
public:
    CurlRequest(std::string url, std::vector<std::uint8_t> body) : url(std::move(url)), body(std::move(body)) {}

    // Pairs with the release store in Finish: a caller that sees true then reads the final error.
    bool IsDone() const override { return _done.load(std::memory_order_acquire); }
    std::string Error() const override {
        std::lock_guard lock(_mutex);
        return _error;
    }
    void Cancel() override { cancelled.store(true, std::memory_order_release); }

    void Finish(std::string failure) {
        {
            std::lock_guard lock(_mutex);
            _error = std::move(failure);
        }
        _done.store(true, std::memory_order_release);
    }

    const std::string url;
    // curl reads the body from here without copying it, so it must outlive the transfer; _running
    // holds a share until then.
    const std::vector<std::uint8_t> body;
    std::atomic<bool> cancelled = false;
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

private:
    mutable std::mutex _mutex;
    std::string _error;
    std::atomic<bool> _done = false;
};

// Answers are thrown away. Reporting fewer bytes than were given would make curl fail the
// transfer, and without a callback it would write them to standard output.
size_t DropAnswer(char*, size_t size, size_t count, void*) {
    return size * count;
}

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        // Started last, because the worker uses the multi handle at once.
        _worker = std::thread([this] { Work(); });
    }

    ~CurlHttpClient() override {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        // Cuts short the worker's poll, so that join need not wait it out. The multi handle may go
        // only after the worker has stopped using it.
        curl_multi_wakeup(_multi);
        _worker.join();
        curl_multi_cleanup(_multi);
        curl_global_cleanup();
    }

    std::shared_ptr<HttpRequest> Post(const std::string& url, std::vector<std::uint8_t> body) override {
        auto request = std::make_shared<CurlRequest>(url, std::move(body));
        {
            std::lock_guard lock(_mutex);
            _incoming.push_back(request);
        }
        curl_multi_wakeup(_multi);
        return request;
    }

private:
    void Start(const std::shared_ptr<CurlRequest>& request) {
        CURL* easy = curl_easy_init();
        if (easy == nullptr) {
            request->Finish("could not make a transfer");
            return;
        }
        request->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str());
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body.size()));
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // A name look-up that hangs is left to end alone: closing the client never waits for it.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        // Events are rare: each post closes its connection, so that no socket outlives it.
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        // Turns a status of 400 or above into a failed transfer; otherwise a 404 would count as
        // success.
        curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &DropAnswer);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer);
        // Lets Work find the request again from a finished handle.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
        curl_multi_add_handle(_multi, easy);
        _running.push_back(request);
    }

    void Remove(const std::shared_ptr<CurlRequest>& request) {
        // curl wants a transfer taken out of the multi handle before it is cleaned up.
        curl_multi_remove_handle(_multi, request->easy);
        curl_easy_cleanup(request->easy);
        request->easy = nullptr;
        std::erase(_running, request);
    }

    void Work() {
        while (true) {
            std::deque<std::shared_ptr<CurlRequest>> incoming;
            {
                std::lock_guard lock(_mutex);
                if (_stopping) {
                    break;
                }
                // Taken over in one swap, so the lock is not held while transfers are set up.
                incoming.swap(_incoming);
            }
            for (const auto& request : incoming) {
                Start(request);
            }
            // Loops over a copy, because Remove erases from _running.
            for (const auto& request : std::vector(_running)) {
                if (request->cancelled.load(std::memory_order_acquire)) {
                    Remove(request);
                }
            }

            int active = 0;
            curl_multi_perform(_multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
                if (message->msg != CURLMSG_DONE) {
                    continue;
                }
                CurlRequest* raw = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
                // Read now: the message is no longer valid once Remove takes out its handle.
                const CURLcode result = message->data.result;
                for (const auto& request : std::vector(_running)) {
                    if (request.get() != raw) {
                        continue;
                    }
                    std::string failure;
                    if (result != CURLE_OK) {
                        // The buffer holds the more exact text but may stay empty, and then the
                        // general text for the code serves.
                        failure = request->errorBuffer[0] != '\0' ? request->errorBuffer : curl_easy_strerror(result);
                    }
                    Remove(request);
                    request->Finish(std::move(failure));
                }
            }
            // Woken by a new request or by closing; cancelled ones are noticed within the wait.
            curl_multi_poll(_multi, nullptr, 0, 100, nullptr);
        }
        // Transfers still in flight have to leave the multi handle before the destructor cleans it
        // up.
        for (const auto& request : std::vector(_running)) {
            Remove(request);
        }
    }

    CURLM* _multi = nullptr;
    std::thread _worker;
    std::mutex _mutex;
    bool _stopping = false;
    std::deque<std::shared_ptr<CurlRequest>> _incoming;
    std::vector<std::shared_ptr<CurlRequest>> _running;
};

}  // namespace

std::unique_ptr<HttpClient> MakeCurlHttpClient() {
    return std::make_unique<CurlHttpClient>();
}

}  // namespace rotfang
