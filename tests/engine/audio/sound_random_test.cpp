#include "engine/audio/sound_random.hpp"
#include "engine/scene/application.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace rotfang {
namespace {

/// What the sounds of a run seeded so draw first, checking on the way that the shared generator did
/// not move for them.
std::vector<std::uint32_t> SoundDraws(std::uint64_t seed) {
    const Application app(ApplicationOptions{.seed = seed});
    std::vector<std::uint32_t> draws(8);
    for (std::uint32_t& draw : draws) {
        draw = SoundRandom().NextUInt();
    }
    Random untouched(seed);
    EXPECT_EQ(SharedRandom().NextUInt(), untouched.NextUInt()) << "sounds drew from the shared generator";
    EXPECT_NE(draws.front(), Random(seed).NextUInt()) << "sounds repeat the rules' own sequence";
    return draws;
}

TEST(SoundRandomTest, OneSeedGivesOneRunOfSoundsWithoutMovingTheSharedGenerator) {
    EXPECT_EQ(SoundDraws(7), SoundDraws(7));
    EXPECT_NE(SoundDraws(7), SoundDraws(8));
}

}  // namespace
}  // namespace rotfang
