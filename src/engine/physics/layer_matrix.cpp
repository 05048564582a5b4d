#include "engine/physics/layer_matrix.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace rotfang {

void LayerMatrix::Check(int a, int b) {
    if (a < 0 || b < 0 || a >= SceneObject::LayerCount || b >= SceneObject::LayerCount) {
        throw std::out_of_range(fmt::format("There is no layer pair {} and {}", a, b));
    }
}

bool LayerMatrix::Collide(int a, int b) const {
    Check(a, b);
    return (_rows[static_cast<size_t>(a)] & (1u << b)) != 0;
}

void LayerMatrix::SetCollide(int a, int b, bool collide) {
    Check(a, b);
    if (collide) {
        _rows[static_cast<size_t>(a)] |= 1u << b;
        _rows[static_cast<size_t>(b)] |= 1u << a;
    } else {
        _rows[static_cast<size_t>(a)] &= ~(1u << b);
        _rows[static_cast<size_t>(b)] &= ~(1u << a);
    }
}

int LayerMatrix::MaskOf(int layer) const {
    Check(layer, 0);
    return static_cast<int>(_rows[static_cast<size_t>(layer)]);
}

}  // namespace rotfang
