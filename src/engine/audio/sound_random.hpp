#pragma once

#include "engine/core/random.hpp"

namespace rotfang {

/// The generator that sounds draw from: which clip of several plays, how far a pitch strays, where a loop
/// starts. It stands apart from the game's shared generator, so that a sound played or left silent (a
/// button's click, the sound switched off) never changes what the game's rules draw next. It is seeded from
/// the run's seed, so that one seed also gives the same sounds. Made on first use; it lasts the run.
Random& SoundRandom();

}  // namespace rotfang
