#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class ParticleSystem;

/// The glow behind a bullet: the bullet starts it again each time it leaves its pool and ends it, with
/// what is already out, when it hits.
///
///     BulletTrail: {glowParticleSystem: Glow}
class BulletTrail : public Component {
public:
    static void Describe(Fields<BulletTrail>& fields);

    void ResetTrail();
    void Hit();

    ParticleSystem* Glow() const { return _glowParticleSystem.Get(); }

private:
    Ref<ParticleSystem> _glowParticleSystem;
};

}  // namespace rotfang
