#pragma once

#include "engine/scene/scene_object.hpp"

#include <array>
#include <cstdint>

namespace rotfang {

/// Which layers collide with which: a symmetric 32 x 32 matrix of bits, all set at first.
class LayerMatrix {
public:
    LayerMatrix() { _rows.fill(~0u); }

    /// Throws for a layer outside 0 to 31.
    bool Collide(int a, int b) const;
    void SetCollide(int a, int b, bool collide);
    /// The layers that collide with this one, as a mask.
    int MaskOf(int layer) const;

private:
    static void Check(int a, int b);

    std::array<std::uint32_t, SceneObject::LayerCount> _rows;
};

}  // namespace rotfang
