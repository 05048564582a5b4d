/*
 * Runs particles from birth to death. Update hands the frame's time to Step, which first ages and
 * moves the particles already out and then lets new ones out through EmitOver, FireBursts and
 * Spawn. `_emitting` says that new ones still come, while `_playing` lasts until the last one is
 * gone. Particles are kept either in world space or in the object's own, and gravity, size and
 * SimulationToWorld each depend on which. Calls that reach children pass false on to them, because
 * Children already lists the whole tree below.
 */
#include "engine/render/particle_system.hpp"

#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace rotfang {

namespace {

constexpr float WorldGravity = 9.81f;
/// The longest step of `Simulate`, so that a second at once comes out as a second of frames would.
constexpr float SimulationStep = 1.0f / 60;
/// A cycle shorter than this would loop without end within one frame.
constexpr float ShortestCycle = 0.01f;
constexpr int MostParticles = 100000;
// Lets a carry of 0.9995 count as one whole particle. The carry then goes on from -0.0005, so the
// slack adds no particles over time.
constexpr float RateSlack = 1e-3f;

// `tilt` is measured from +Z: 0 gives straight forward, and a quarter turn at azimuth 0 gives +X.
// Both are in radians.
Vec3 DirectionAt(float azimuth, float tilt) {
    return {std::cos(azimuth) * std::sin(tilt), std::sin(azimuth) * std::sin(tilt), std::cos(tilt)};
}

}  // namespace

void ParticleShape::Describe(Fields<ParticleShape>& fields) {
    fields.Add("kind", &ParticleShape::kind);
    fields.Bounded("angle", &ParticleShape::angle, 0, 180);
    fields.Bounded("radius", &ParticleShape::radius, 0, 1000);
    fields.Add("size", &ParticleShape::size);
    fields.Add("fromEdge", &ParticleShape::fromEdge);
}

void ParticleBurst::Describe(Fields<ParticleBurst>& fields) {
    fields.Bounded("time", &ParticleBurst::time, 0, 3600);
    fields.Add("count", &ParticleBurst::count);
}

void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
    fields.Bounded("duration", &ParticleSystem::_duration, ShortestCycle, 3600);
    fields.Add("looping", &ParticleSystem::_looping);
    fields.Add("playOnAwake", &ParticleSystem::_playOnAwake);
    fields.Add("startDelay", &ParticleSystem::_startDelay);
    fields.Add("startLifetime", &ParticleSystem::_startLifetime);
    fields.Add("startSpeed", &ParticleSystem::_startSpeed);
    fields.Add("startSize", &ParticleSystem::_startSize);
    fields.Add("startRotation", &ParticleSystem::_startRotation);
    fields.Add("startColor", &ParticleSystem::_startColor);
    fields.Add("gravity", &ParticleSystem::_gravity);
    fields.Bounded("damping", &ParticleSystem::_damping, 0, 1000);
    fields.Add("space", &ParticleSystem::_space);
    fields.Add("unscaledTime", &ParticleSystem::_unscaledTime);
    fields.Bounded("maxParticles", &ParticleSystem::_maxParticles, 0, MostParticles);
    fields.Bounded("rateOverTime", &ParticleSystem::_rateOverTime, 0, 100000);
    fields.Add("bursts", &ParticleSystem::_bursts);
    fields.Add("shape", &ParticleSystem::_shape);
    fields.Add("colorOverLifetime", &ParticleSystem::_colorOverLifetime);
    fields.Add("sizeOverLifetime", &ParticleSystem::_sizeOverLifetime);
    fields.Add("blend", &ParticleSystem::_blend);
    fields.Add("sprite", &ParticleSystem::_sprite);
    fields.Add("seed", &ParticleSystem::_seed);
}

void ParticleSystem::Awake() {
    // Each system has a generator of its own, so that how many particles one lets out never shifts the
    // game's draws; its seed still comes from the game's generator, so one seed gives one run.
    SetRandomSeed(_seed != 0 ? _seed : SharedRandom().NextUInt());
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    _random.SetSeed(seed);
}

// Children are left out, since each has a `playOnAwake` of its own.
void ParticleSystem::OnEnable() {
    if (_playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    // A pooled effect comes back without the particles it had when it was put away.
    _particles.clear();
    _playing = false;
    // Play skips a system that is emitting, so a flag left on would keep it from restarting when
    // enabled again.
    _emitting = false;
}

void ParticleSystem::Update() {
    const auto& time = GameTime();
    Step(_unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

std::vector<ParticleSystem*> ParticleSystem::Children(bool includeInactive) const {
    std::vector<ParticleSystem*> found = GetSceneObject().GetComponentsInChildren<ParticleSystem>(includeInactive);
    // The system itself is taken out of the list, as callers deal with it separately.
    std::erase(found, this);
    return found;
}

// Rewinds the cycle but keeps the particles that are out. FireBursts indexes `_bursts` and
// `_burstsDone` together, so there must be one flag for each burst.
void ParticleSystem::Restart() {
    _time = 0;
    _delayLeft = std::max(_startDelay.Pick(_random), 0.0f);
    _rateCarry = 0;
    _burstsDone.assign(_bursts.size(), false);
}

void ParticleSystem::Play(bool withChildren) {
    // Asks about emitting and not playing: a stopped system whose last particles still fly can
    // start again.
    if (!_emitting) {
        Restart();
        _playing = true;
        _emitting = true;
        // Bursts at the very start come out at once, so that a flash is seen in the frame it is fired.
        if (_delayLeft <= 0) {
            FireBursts(0);
        }
    }
    if (withChildren) {
        for (ParticleSystem* child : Children()) {
            child->Play(false);
        }
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehaviour behaviour) {
    _emitting = false;
    if (behaviour == ParticleStopBehaviour::StopEmittingAndClear) {
        _particles.clear();
    }
    // With particles left it still counts as playing; Step ends that when the last one dies.
    _playing = !_particles.empty();
    if (withChildren) {
        // Reaches inactive children too, whereas Play starts only active ones.
        for (ParticleSystem* child : Children(true)) {
            child->Stop(false, behaviour);
        }
    }
}

void ParticleSystem::Clear(bool withChildren) {
    _particles.clear();
    _playing = _emitting;
    if (withChildren) {
        for (ParticleSystem* child : Children(true)) {
            child->Clear(false);
        }
    }
}

// Goes around the cycle and leaves `_playing` as it was, but Spawn still holds to `_maxParticles`.
// Step ages these particles like the rest.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Spawn(0);
    }
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    if (restart) {
        _particles.clear();
        // Without this, Play would take a running system as already started and not rewind it.
        _emitting = false;
        Play(false);
    }
    // 0.04 seconds run as two steps of 1/60 and a last one of about 0.0067.
    for (float left = seconds; left > 0; left -= SimulationStep) {
        Step(std::min(left, SimulationStep));
    }
    if (withChildren) {
        for (ParticleSystem* child : Children()) {
            child->Simulate(seconds, false, restart);
        }
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_emitting || !_particles.empty()) {
        return true;
    }
    return withChildren &&
           std::ranges::any_of(Children(), [](const ParticleSystem* child) { return child->IsAlive(false); });
}

float ParticleSystem::LongestDuration() const {
    float longest = std::max(_duration, _startLifetime.max);
    for (const ParticleSystem* child : Children()) {
        longest = std::max({longest, child->_duration, child->_startLifetime.max});
    }
    return longest;
}

float ParticleSystem::LongestMainDuration() const {
    float longest = _duration;
    for (const ParticleSystem* child : Children()) {
        longest = std::max(longest, child->_duration);
    }
    return longest;
}

void ParticleSystem::Step(float deltaTime) {
    if (deltaTime <= 0) {
        return;
    }
    // Comes before emission, because Spawn already moves a newborn by its own age; the other way
    // round it would be aged twice.
    Age(deltaTime);
    if (_emitting && _delayLeft > 0) {
        // Only what is left after the delay goes into emission: with 0.01 to wait and a step of
        // 0.016, EmitOver gets 0.006.
        const float waited = std::min(_delayLeft, deltaTime);
        _delayLeft -= waited;
        deltaTime -= waited;
        if (_delayLeft <= 0) {
            FireBursts(0);
        }
    }
    if (_emitting && _delayLeft <= 0 && deltaTime > 0) {
        EmitOver(deltaTime);
    }
    _playing = _playing && (_emitting || !_particles.empty());
}

// Drops the dead before moving the rest, so that no work goes into particles about to vanish.
void ParticleSystem::Age(float deltaTime) {
    std::erase_if(_particles, [deltaTime](Particle& particle) {
        particle.age += deltaTime;
        return particle.age >= particle.lifetime;
    });
    const Vec3 gravity = GravityInSpace();
    for (Particle& particle : _particles) {
        Integrate(particle, deltaTime, gravity);
    }
}

// Fires the bursts due by `upTo`, each once per cycle thanks to its flag. A burst set for 0.05 and
// reached at 0.06 spawns particles already 0.01 old, so its look depends less on the frame rate.
void ParticleSystem::FireBursts(float upTo) {
    for (std::size_t i = 0; i < _bursts.size(); ++i) {
        if (!_burstsDone[i] && _bursts[i].time <= upTo) {
            _burstsDone[i] = true;
            const int count = static_cast<int>(std::lround(_bursts[i].count.Pick(_random)));
            const float age = upTo - _bursts[i].time;
            for (int n = 0; n < count; ++n) {
                Spawn(age);
            }
        }
    }
}

// Cuts the step at the ends of cycles. With a cycle of 1, `_time` at 0.9 and a step of 0.25, the
// first pass covers 0.1 and the second 0.15 of the next cycle. A burst set later than the cycle's
// length is never reached.
void ParticleSystem::EmitOver(float deltaTime) {
    // SetDuration takes any value, so the lower limit is applied again here; a cycle of 0 would
    // never use up the step.
    const float cycle = std::max(_duration, ShortestCycle);
    while (_emitting && deltaTime > 0) {
        const bool reachesEnd = cycle - _time <= deltaTime;
        // The difference is negative when the duration was cut below `_time` in mid-cycle; the
        // cycle then ends at once and takes no time.
        const float span = reachesEnd ? std::max(cycle - _time, 0.0f) : deltaTime;
        const float end = reachesEnd ? cycle : _time + span;
        FireBursts(end);
        _rateCarry += _rateOverTime * span;
        // A cycle cut into frames sums back to a hair under its length.
        const int count = static_cast<int>(_rateCarry + RateSlack);
        // The fraction waits for later steps: at 10 a second and 60 frames a second, each frame
        // adds a sixth and every sixth one lets a particle out.
        _rateCarry -= static_cast<float>(count);
        for (int n = 0; n < count; ++n) {
            // Spread over the step, the last one born at its end.
            Spawn(span * static_cast<float>(count - 1 - n) / static_cast<float>(count));
        }
        _time = end;
        deltaTime -= span;
        if (reachesEnd) {
            if (_looping) {
                _time = 0;
                // The flags must be cleared before the call below, or the bursts at time 0 would
                // come only in the first cycle.
                _burstsDone.assign(_bursts.size(), false);
                FireBursts(0);
            } else {
                _emitting = false;
            }
        }
    }
}

// Makes one particle that was born `age` seconds ago, or none when the system is full. The order
// of the random draws is part of what a seed means: moving, adding or removing one changes all the
// particles after it.
void ParticleSystem::Spawn(float age) {
    if (static_cast<int>(_particles.size()) >= _maxParticles) {
        return;
    }
    Particle particle;
    particle.lifetime = _startLifetime.Pick(_random);
    // ColorOf and SizeOf divide by the lifetime, so one without any is not let out.
    if (particle.lifetime <= 0) {
        return;
    }

    Vec3 place{0};
    Vec3 direction = axis::Forward;
    const float azimuth = _random.Range(0.0f, glm::two_pi<float>());
    // The square root spreads births evenly over a disc: half the radius holds a quarter of the
    // area, and a draw of 0.25 gives 0.5.
    const float spread = _shape.fromEdge ? 1.0f : std::sqrt(_random.Value());
    switch (_shape.kind) {
        case ParticleShapeKind::Point:
            break;
        case ParticleShapeKind::Cone: {
            place = Vec3{std::cos(azimuth), std::sin(azimuth), 0} * (_shape.radius * spread);
            // The same `spread` sets place and tilt, so the centre goes straight and the rim leans
            // by the full angle; halfway out, 25 degrees become 12.5.
            direction = DirectionAt(azimuth, glm::radians(_shape.angle) * spread);
            break;
        }
        case ParticleShapeKind::Sphere: {
            // An even height with an even azimuth covers a sphere evenly. The cube root below does
            // the same for the volume: a draw of 0.125 gives half the radius.
            const float height = _random.Range(-1.0f, 1.0f);
            const float across = std::sqrt(std::max(0.0f, 1 - height * height));
            direction = {std::cos(azimuth) * across, std::sin(azimuth) * across, height};
            place = direction * (_shape.radius * (_shape.fromEdge ? 1.0f : std::cbrt(_random.Value())));
            break;
        }
        case ParticleShapeKind::Box:
            place =
                Vec3{_random.Range(-0.5f, 0.5f), _random.Range(-0.5f, 0.5f), _random.Range(-0.5f, 0.5f)} * _shape.size;
            break;
        case ParticleShapeKind::Circle:
            direction = {std::cos(azimuth), std::sin(azimuth), 0};
            place = direction * (_shape.radius * spread);
            break;
        case ParticleShapeKind::Edge:
            place = {_random.Range(-_shape.radius, _shape.radius), 0, 0};
            break;
    }
    const float speed = _startSpeed.Pick(_random);
    particle.startSize = _startSize.Pick(_random);
    particle.rotation = _startRotation.Pick(_random);
    particle.startColor = _startColor.Pick(_random);
    // In world space the object's placement is applied once, at birth, so particles stay behind
    // when it moves on.
    if (_space == SimulationSpace::World) {
        const Transform& transform = GetTransform();
        const float scale = ScaleFactor();
        particle.position = transform.TransformPoint(place);
        particle.velocity = transform.Rotation() * direction * (speed * scale);
        // Scaled here for world space only; SizeOf does it for local space, so the scale counts
        // once in each.
        particle.startSize *= scale;
    } else {
        particle.position = place;
        particle.velocity = direction * speed;
    }
    if (age > 0) {
        particle.age = age;
        Integrate(particle, age, GravityInSpace());
    }
    _particles.push_back(particle);
}

// Changes the velocity first and moves by the new one. Dividing makes damping slow a particle
// without ever turning it round: 60 over a step of 1/60 halves its speed.
void ParticleSystem::Integrate(Particle& particle, float deltaTime, Vec3 gravity) const {
    particle.velocity += gravity * deltaTime;
    particle.velocity /= 1 + _damping * deltaTime;
    particle.position += particle.velocity * deltaTime;
}

Vec3 ParticleSystem::GravityInSpace() const {
    const Vec3 gravity{0, -WorldGravity * _gravity, 0};
    if (_space == SimulationSpace::World || _gravity == 0) {
        return gravity;
    }
    // SimulationToWorld scales local positions up again, so gravity is divided by the scale
    // beforehand: at scale 2, 9.81 becomes about 4.9.
    return GetTransform().InverseTransformDirection(gravity) / ScaleFactor();
}

// One number for all three axes, their mean size: 1, 2 and 3 give 2. The lower limit keeps the
// division in GravityInSpace away from zero.
float ParticleSystem::ScaleFactor() const {
    const Vec3 scale = glm::abs(GetTransform().LossyScale());
    return std::max((scale.x + scale.y + scale.z) / 3, 1e-4f);
}

Mat4 ParticleSystem::SimulationToWorld() const {
    return _space == SimulationSpace::Local ? GetTransform().LocalToWorld() : Mat4{1};
}

// The gradient tints the start colour; with no keys it is white.
Color ParticleSystem::ColorOf(const Particle& particle) const {
    return particle.startColor * _colorOverLifetime.Evaluate(particle.age / particle.lifetime);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    // An empty curve means a constant size, so it is not evaluated.
    const float overLife = _sizeOverLifetime.Empty() ? 1 : _sizeOverLifetime.Evaluate(particle.age / particle.lifetime);
    return particle.startSize * overLife * (_space == SimulationSpace::Local ? ScaleFactor() : 1);
}

}  // namespace rotfang
