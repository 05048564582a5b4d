#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/curve.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/render/particle_values.hpp"
#include "engine/scene/component.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace rotfang {

/// Where particles are born and which way they set off, in the system's own space (forward is +Z).
enum class ParticleShapeKind {
    /// From a point, straight forward.
    Point,
    /// From a disc of `radius` facing forward, spreading outwards by up to `angle` degrees.
    Cone,
    /// From inside a ball of `radius`, outwards from its centre.
    Sphere,
    /// From inside a box of `size`, forward.
    Box,
    /// From a disc of `radius` in the XY plane, outwards from its centre.
    Circle,
    /// From a segment along X of length 2 x `radius`, forward.
    Edge,
};

struct ParticleShape {
    static void Describe(Fields<ParticleShape>& fields);

    ParticleShapeKind kind = ParticleShapeKind::Cone;
    float angle = 25;
    float radius = 1;
    Vec3 size{1};
    /// Born on the rim (cone, circle) or the surface (sphere) only.
    bool fromEdge = false;
};

/// A number of particles let out at one moment of each cycle.
struct ParticleBurst {
    static void Describe(Fields<ParticleBurst>& fields);

    float time = 0;
    FloatRange count = 10;
};

enum class SimulationSpace { Local, World };
enum class ParticleBlend { Additive, Alpha };
/// The picture on each particle, drawn by the shader: a soft round glow, a four-pointed star, a hard dot.
enum class ParticleSprite { Soft, Star, Dot };
enum class ParticleStopBehaviour { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    Color startColor;
    float startSize = 1;
    float rotation = 0;  ///< Degrees, in the picture's plane.
    float age = 0;
    float lifetime = 1;
};

/// Sparks, flashes, smoke and glows: particles born over time and in bursts from a shape, living a
/// while under gravity and damping, coloured and sized over their life, drawn as camera-facing sprites.
/// Particle systems on objects below it are its children: they play, stop and clear with it.
///
///     ParticleSystem:
///       duration: 0.2
///       looping: false
///       startLifetime: [0.1, 0.2]
///       bursts: [{time: 0, count: 12}]
///       shape: {kind: Cone, angle: 30, radius: 0.1}
///       colorOverLifetime: [[0, "#FFE94A"], [1, "#FF8A3C00"]]
class ParticleSystem : public Component {
public:
    static void Describe(Fields<ParticleSystem>& fields);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Starts it from the beginning of its duration, unless it is already playing. Particles already out
    /// live on.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehaviour behaviour = ParticleStopBehaviour::StopEmitting);
    /// Removes every particle that is out.
    void Clear(bool withChildren = true);
    /// Lets out particles now, whether playing or not.
    void Emit(int count);
    /// Runs it on by this many seconds at once, in small steps (from the start, playing, when `restart`).
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    /// Emitting, or with particles out, after a `Play`.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    /// Emitting or with particles out, here or (with children) in any child.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    std::span<const Particle> Particles() const { return _particles; }
    /// The particles out, to be changed in place (a lifetime cut to 0 ends a particle at the next step).
    std::span<Particle> EditParticles() { return _particles; }
    /// Seconds into the current cycle, after the start delay.
    float Time() const { return _time; }

    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    /// The largest of the duration and the longest start lifetime, over it and its active children: how
    /// long an effect can be seen after it is played.
    float LongestDuration() const;
    /// The largest duration over it and its active children.
    float LongestMainDuration() const;
    /// The particle systems on objects below it, on active objects only unless asked.
    std::vector<ParticleSystem*> Children(bool includeInactive = false) const;

    void SetLooping(bool looping) { _looping = looping; }
    void SetStartLifetime(FloatRange lifetime) { _startLifetime = lifetime; }
    void SetStartSize(FloatRange size) { _startSize = size; }
    void SetStartColor(ColorRange color) { _startColor = color; }
    void SetGravity(float modifier) { _gravity = modifier; }
    void SetDamping(float damping) { _damping = damping; }
    void SetEmissionRate(float perSecond) { _rateOverTime = perSecond; }
    std::vector<ParticleBurst>& Bursts() { return _bursts; }
    ParticleShape& Shape() { return _shape; }
    SimulationSpace Space() const { return _space; }
    void SetSpace(SimulationSpace space) { _space = space; }
    /// Restarts its generator: the same seed lets out the same particles.
    void SetRandomSeed(std::uint32_t seed);

    ParticleBlend Blend() const { return _blend; }
    void SetBlend(ParticleBlend blend) { _blend = blend; }
    ParticleSprite Sprite() const { return _sprite; }

    /// From where particles are kept to the world: the object's placement in local space, else nothing.
    Mat4 SimulationToWorld() const;
    /// The colour and size a particle has now.
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

private:
    void Restart();
    void FireBursts(float upTo);
    void Step(float deltaTime);
    void Age(float deltaTime);
    void EmitOver(float deltaTime);
    void Spawn(float age);
    void Integrate(Particle& particle, float deltaTime, Vec3 gravity) const;
    Vec3 GravityInSpace() const;
    float ScaleFactor() const;

    float _duration = 1;
    bool _looping = true;
    bool _playOnAwake = true;
    FloatRange _startDelay = 0;
    FloatRange _startLifetime = 1;
    FloatRange _startSpeed = 2;
    FloatRange _startSize = 0.5f;
    FloatRange _startRotation = 0;
    ColorRange _startColor;
    float _gravity = 0;  ///< A share of the world's gravity.
    float _damping = 0;  ///< Drag on speed, per second.
    SimulationSpace _space = SimulationSpace::World;
    bool _unscaledTime = false;
    int _maxParticles = 1000;
    float _rateOverTime = 10;
    std::vector<ParticleBurst> _bursts;
    ParticleShape _shape;
    Gradient _colorOverLifetime;
    Curve _sizeOverLifetime;
    ParticleBlend _blend = ParticleBlend::Additive;
    ParticleSprite _sprite = ParticleSprite::Soft;
    std::uint32_t _seed = 0;  ///< 0: a seed drawn from the game's generator.

    Random _random;
    std::vector<Particle> _particles;
    std::vector<bool> _burstsDone;
    float _time = 0;
    float _delayLeft = 0;
    float _rateCarry = 0;
    bool _playing = false;
    bool _emitting = false;
};

}  // namespace rotfang
