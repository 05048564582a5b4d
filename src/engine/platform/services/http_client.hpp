#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rotfang {

/// One request in flight. The main thread polls it once a frame; it never waits on it.
class HttpRequest {
public:
    virtual ~HttpRequest() = default;
    /// The request has ended, by an answer or by a failure.
    virtual bool IsDone() const = 0;
    /// Once done: empty for an answer below 400, else what went wrong.
    virtual std::string Error() const = 0;
    /// Stops the request if it is still running; it then never becomes done.
    virtual void Cancel() = 0;
};

/// Posts bodies over HTTP or HTTPS, with certificates checked.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    /// Starts posting `body` to `url`, sent as a form body, and returns at once.
    virtual std::shared_ptr<HttpRequest> Post(const std::string& url, std::vector<std::uint8_t> body) = 0;
};

/// The desktop's client: one worker thread runs every transfer; closing it stops them at once.
std::unique_ptr<HttpClient> MakeCurlHttpClient();

}  // namespace rotfang
