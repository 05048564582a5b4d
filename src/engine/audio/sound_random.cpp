#include "engine/audio/sound_random.hpp"

#include "engine/core/run_long.hpp"
#include "engine/scene/application.hpp"

#include <cstdint>

namespace rotfang {
namespace {

/// Moves the sounds' sequence away from the shared one, which starts from the same seed.
constexpr std::uint64_t SoundStream = 0x5a0d'c11c'0f1e'5eedull;

struct SoundGenerator {
    Random random{Application::Current().Seed() ^ SoundStream};
};

}  // namespace

Random& SoundRandom() {
    return RunLong<SoundGenerator>().random;
}

}  // namespace rotfang
