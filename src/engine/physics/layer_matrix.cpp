/*
 * Holds the out-of-line half of LayerMatrix: changing a pair, reading a row as a mask, and
 * throwing for layers that do not exist.
 */
#include "engine/physics/layer_matrix.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace rotfang {

void LayerMatrix::ThrowNoPair(int a, int b) {
    throw std::out_of_range(fmt::format("There is no layer pair {} and {}", a, b));
}

// Writes both rows to keep the matrix symmetric: parting 2 and 5 clears bit 5 of row 2 and bit 2
// of row 5.
void LayerMatrix::SetCollide(int a, int b, bool collide) {
    CheckPair(a, b);
    if (collide) {
        _rows[static_cast<size_t>(a)] |= 1u << b;
        _rows[static_cast<size_t>(b)] |= 1u << a;
    } else {
        _rows[static_cast<size_t>(a)] &= ~(1u << b);
        _rows[static_cast<size_t>(b)] &= ~(1u << a);
    }
}

int LayerMatrix::MaskOf(int layer) const {
    if (!Exists(layer)) {
        throw std::out_of_range(fmt::format("There is no layer {}", layer));
    }
    return static_cast<int>(_rows[static_cast<size_t>(layer)]);
}

}  // namespace rotfang
