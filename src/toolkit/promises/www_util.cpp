/*
 * Polls the request once a frame until it is done or the game-time deadline passes; the shared
 * pointer keeps the request alive meanwhile.
 */
#include "toolkit/promises/www_util.hpp"

#include "engine/platform/services/http_client.hpp"
#include "engine/scene/application.hpp"

namespace rotfang {

Routine WWWUtil::WaitForWww(std::shared_ptr<HttpRequest> request, float timeout) {
    if (request == nullptr) {
        co_return;
    }
    const double deadline = GameTime().GameTime() + timeout;
    while (!request->IsDone() && !(timeout > 0 && GameTime().GameTime() > deadline)) {
        co_yield NextFrame{};
    }
}

}  // namespace rotfang
