/*
 * Holds the shuffle's own random generator, seeded from the time once, when it is made.
 */
#include "toolkit/collections/collection_extensions.hpp"

#include "engine/core/run_long.hpp"

#include <chrono>

namespace rotfang {
namespace {

struct ShuffleGenerator {
    ShuffleGenerator() {
        // The engine's clock needs an application; without one, the system clock's tick count
        // serves as the seed.
        const std::int64_t now = Application::Exists() ? Application::Current().GetClock().Now().milliseconds
                                                       : std::chrono::system_clock::now().time_since_epoch().count();
        random.SetSeed(static_cast<std::uint64_t>(now));
    }
    Random random;
};

}  // namespace

Random& ShuffleRandom() {
    return RunLong<ShuffleGenerator>().random;
}

}  // namespace rotfang
