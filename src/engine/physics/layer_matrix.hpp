#pragma once

#include "engine/scene/scene_object.hpp"

#include <array>
#include <cstdint>

namespace rotfang {

/// Which layers collide with which: a symmetric 32 x 32 matrix of bits, all set at first.
class LayerMatrix {
public:
    LayerMatrix() { _rows.fill(~0u); }  // NOLINT(cppcoreguidelines-pro-type-member-init): filled here

    /// Throws for a layer outside 0 to 31. Inline, as the layer filter asks it for every pair of every step.
    bool Collide(int a, int b) const {
        CheckPair(a, b);
        return (_rows[static_cast<size_t>(a)] & (1u << b)) != 0;
    }
    void SetCollide(int a, int b, bool collide);
    /// The layers that collide with this one, as a mask.
    int MaskOf(int layer) const;

private:
    static bool Exists(int layer) { return layer >= 0 && layer < SceneObject::LayerCount; }
    static void CheckPair(int a, int b) {
        if (!Exists(a) || !Exists(b)) {
            ThrowNoPair(a, b);
        }
    }
    [[noreturn]] static void ThrowNoPair(int a, int b);

    std::array<std::uint32_t, SceneObject::LayerCount> _rows;
};

}  // namespace rotfang
