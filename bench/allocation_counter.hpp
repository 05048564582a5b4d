#pragma once

#include <cstddef>

namespace rotfang::bench {

/// Heap allocations made by this program so far; benchmarks report the ones made per iteration.
std::size_t Allocations();

}  // namespace rotfang::bench
