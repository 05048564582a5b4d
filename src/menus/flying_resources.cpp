/*
 * Spawns pooled icons one after another and moves each in two phases: a random burst that slows to
 * a stop, then an accelerating straight run to the target. Play starts a routine that takes icons
 * from the pool, places them at the origin and launches them with Emit; from there each icon moves
 * itself in Update, calls the arrival callback and goes back to the pool. Speeds, drag and easing
 * are read from the effect that launched the icon. Origin and target must be in the same canvas
 * units as the icons' anchored positions.
 */
#include "menus/flying_resources.hpp"

#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "toolkit/core/safe_invoke.hpp"

namespace rotfang {

void FlyingResourceParticle::Awake() {
    _image = GetComponent<Image>();
    _rect = GetComponent<RectTransform>();
}

Vec3 FlyingResourceParticle::Position() const {
    return Vec3(_rect->AnchoredPosition(), 0);
}

void FlyingResourceParticle::SetPosition(Vec3 position) {
    _rect->SetAnchoredPosition(Vec2(position));
}

// Starts the burst. Each axis gets its own random factor and its own random speed: factors 0.6 and
// -0.8 with both speeds at 1000 give a velocity of (600, -800) and a length of 1000. That length
// is kept, since Update measures the burst's progress against it.
void FlyingResourceParticle::Emit(FlyingResourcesUiEffect& owner, const std::string& sprite, Vec3 target,
                                  std::function<void()> reach) {
    _easingFunction = TweenEases::GetEasingFunction(owner.InitialEase());
    if (_easingFunction == nullptr) {
        _easingFunction = &TweenEases::linear;
    }
    _target = target;
    GetTransform().SetLocalScale(Vec3(0.25f));
    _image->SetSprite(sprite);
    Random& random = SharedRandom();
    const float s1 = static_cast<float>(owner.InitialSpeed().GetRandomResult(random));
    const float s2 = static_cast<float>(owner.InitialSpeed().GetRandomResult(random));
    _velocity = Vec3(random.Range(-1.0f, 1.0f) * s1, random.Range(-1.0f, 1.0f) * s2, 0);
    _speed = static_cast<float>(owner.Speed().GetRandomResult(random));
    _didLaunch = true;
    _owner = owner;
    _originalMagnitude = glm::length(_velocity);
    _particleReachCallback = std::move(reach);
}

void FlyingResourceParticle::Update() {
    const float dt = GameTime().DeltaTime();
    // The step is taken from the velocity before drag and acceleration change it, so the distance
    // subtracted further down is exactly the distance moved this frame.
    const Vec3 step = _velocity * dt;
    SetPosition(Position() + step);
    const float drag = _owner ? _owner->Drag() : 1;
    const float speed = glm::length(_velocity);
    // Drag is a steady loss of speed per second, not a percentage. With a drag of 2000, a burst of
    // 1000 lasts half a second, and a frame of 0.02 seconds takes off 40. The floor at 0 keeps the
    // icon from turning back.
    const float slowed = std::max(0.0f, speed - drag * dt);
    _velocity = speed > 0 ? _velocity * (slowed / speed) : Vec3(0);

    if (_didLaunch) {
        const float now = glm::length(_velocity);
        if (now > 0.01f) {
            // Progress is the share of the starting speed already lost: from 1000 down to 500 it
            // is 0.5, and the easing places the scale between 0.25 and 1 accordingly.
            const float progress = _originalMagnitude > 0 ? 1 - now / _originalMagnitude : 1;
            GetTransform().SetLocalScale(Vec3(_easingFunction(0.25f, 1, progress)));
            return;
        }
        GetTransform().SetLocalScale(Vec3(1));
        _velocity = Vec3(0);
        _didLaunch = false;
        // The meaning of _target changes here. During the burst it is the point to reach; from now
        // on it is the unit direction towards it from where the icon stopped, with the length kept
        // in _distance. An icon exactly on its target gets a zero direction, which avoids dividing
        // by zero.
        const Vec3 toTarget = _target - Position();
        _distance = glm::length(toTarget);
        _target = _distance > 0 ? toTarget / _distance : Vec3(0);
        // The line home starts next frame; an icon already on its target arrives at that frame's look.
        return;
    }

    // In this phase _speed acts as an acceleration, and drag still applies: at 10000 with a drag
    // of 1000, the icon gains about 9000 units per second each second.
    _velocity += _target * _speed * dt;
    _distance -= glm::length(step);
    if (_distance <= 0) {
        // The callback is taken out of the member before it runs, so it can't fire twice and isn't
        // destroyed while running if it leads to this icon being reset.
        std::function<void()> reach = std::move(_particleReachCallback);
        _particleReachCallback = {};
        SafeInvoke(reach);
        Recycle();
    }
}

// Clearing the callback releases whatever it captured, so an idle icon in the pool keeps nothing
// alive. Scale, target and speed can stay, because Emit sets them again.
void FlyingResourceParticle::ResetObject() {
    _image->SetSprite({});
    _particleReachCallback = {};
    _owner.Reset();
    _velocity = Vec3(0);
    _didLaunch = false;
}

void FlyingResourcesUiEffect::Describe(Fields<FlyingResourcesUiEffect>& fields) {
    fields.Inherit<MonoSingleton<FlyingResourcesUiEffect>>();
    fields.Add("speed", &FlyingResourcesUiEffect::_speed);
    fields.Add("spawnRate", &FlyingResourcesUiEffect::_spawnRate);
    fields.Add("initialSpeed", &FlyingResourcesUiEffect::_initialSpeed);
    fields.Add("initialEase", &FlyingResourcesUiEffect::_initialEase);
    fields.Add("drag", &FlyingResourcesUiEffect::_drag);
}

void FlyingResourcesUiEffect::Start() {
    MakePool();
}

// Does nothing while the pool is usable, so it can be called before every use. Otherwise it
// replaces the old template and builds a new pool around the new one.
void FlyingResourcesUiEffect::MakePool() {
    // A pool lives in the scene that was active when it was made; made during the boot, it goes with the
    // boot scene, and a fresh one is needed.
    if (_particles && !_particles->IsCleaned()) {
        return;
    }
    if (SceneObject* old = _template.Get()) {
        Destroy(*old);
    }
    SceneObject& object = GetSceneObject().GetScene()->CreateObject("Resource particle");
    object.SetParent(&GetSceneObject(), false);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(Vec2(0), Vec2(0));
    rect.SetSizeDelta(Vec2(48));
    Image& image = object.AddComponent<Image>();
    // Icons pass over the menu's buttons and must not catch the clicks meant for them.
    image.SetRaycastTarget(false);
    image.SetPreserveAspect(true);
    // Added after the image and the rect, which its Awake looks up.
    FlyingResourceParticle& particle = object.AddComponent<FlyingResourceParticle>();
    object.SetActive(false);
    _template = object;
    _particles = ObjectPool<FlyingResourceParticle>::GetOrCreatePool(particle, 0, 0, true, this);
}

// On a hidden effect no routine starts, so neither callback is ever called; a caller must not rely
// on them to grant anything.
void FlyingResourcesUiEffect::Play(const std::string& sprite, Vec3 origin, Vec3 target, int amount,
                                   std::function<void()> reach, std::function<void()> born) {
    MakePool();
    if (!GetSceneObject().ActiveInHierarchy()) {
        Log::Warning("Flying icons asked of a hidden effect; none fly");
        return;
    }
    _playRoutine = StartRoutine(SpawnRoutine(sprite, origin, target, amount, std::move(reach), std::move(born)));
}

// Ends the spawning only. Icons already launched are moved by their own Update, not by this
// routine.
void FlyingResourcesUiEffect::Stop() {
    if (_playRoutine != 0) {
        StopRoutine(_playRoutine);
        _playRoutine = 0;
    }
}

// The arguments are taken by value because the routine runs on after Play has returned. Each icon
// gets its own copy of the arrival callback. When the pool has no icon to give, the routine tries
// again next frame without counting it.
Routine FlyingResourcesUiEffect::SpawnRoutine(std::string sprite, Vec3 origin, Vec3 target, int amount,
                                              std::function<void()> reach, std::function<void()> born) {
    int counter = 0;
    while (amount == 0 || counter < amount) {
        MakePool();
        FlyingResourceParticle* particle = _particles ? _particles->Get() : nullptr;
        if (particle == nullptr) {
            co_yield NextFrame{};
            continue;
        }
        particle->GetSceneObject().SetParent(&GetSceneObject(), false);
        particle->SetPosition(origin);
        particle->Emit(*this, sprite, target, reach);
        ++counter;
        SafeInvoke(born);
        float gap = _spawnRate.GetRandomResult(SharedRandom());
        // The wait lasts whole frames, and the excess isn't carried over: a gap of 0.08 seconds at
        // 0.03 per frame takes three frames, or 0.09 seconds.
        while (gap > 0) {
            co_yield NextFrame{};
            gap -= GameTime().DeltaTime();
        }
    }
}

void FlyingResourcesUiEffect::OnDisabled() {
    Stop();
}

void FlyingResourcesUiEffect::OnDestroyed() {
    if (_particles) {
        _particles->Clean();
        _particles.reset();
    }
}

}  // namespace rotfang
