#pragma once

#include "engine/physics/collider.hpp"

namespace rotfang {

/// A capsule, upright unless told otherwise, moved by hand rather than by the simulation: `Move` takes it along a
/// motion as far as the solid colliders of the layers it collides with allow, and slides it along what it meets for the
/// rest. It pushes nothing and falls by no gravity; to the world it is a static capsule that follows its transform.
class CharacterController final : public CapsuleCollider {
public:
    /// The most surfaces one move slides along before it stops.
    static constexpr int MaxSlides = 3;

    static void Describe(Fields<CharacterController>& fields);

    /// Moves by `motion` in world units; gives how far it got.
    Vec3 Move(Vec3 motion);

    float SkinWidth() const { return _skinWidth; }

private:
    /// The axis the capsule lies along, in its own space.
    Vec3 LengthAxis() const;

    /// The gap it keeps to what it meets, so that the next move does not start inside it.
    float _skinWidth = 0.08f;
};

}  // namespace rotfang
