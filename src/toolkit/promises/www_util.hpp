#pragma once

#include "engine/core/routine.hpp"

#include <memory>

namespace rotfang {

class HttpRequest;

/// Routines that wait for a web request, for a caller to run and yield on.
class WWWUtil {
public:
    /// Ends when the request is done or has failed, or, with a time-out above 0, once that much game time
    /// has passed; at once for no request. Ending on the time-out leaves the request running: the caller
    /// looks at it afterwards.
    static Routine WaitForWww(std::shared_ptr<HttpRequest> request, float timeout);
    /// The same; the game has one kind of web request.
    static Routine WaitForWebRequest(std::shared_ptr<HttpRequest> request, float timeout) {
        return WaitForWww(std::move(request), timeout);
    }
};

}  // namespace rotfang
