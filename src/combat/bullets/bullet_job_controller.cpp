/*
 * Steps bullets as copies in slot arrays: worker threads do the arithmetic, and the main thread
 * does whatever may call game code. The bullet list, both transform lists and the slots share one
 * index, and an owner record tells whether a slot still stands for the bullet at that index. Step
 * copies in, plans, sweeps, moves and copies out; Update then starts the blending jobs and
 * LateUpdate applies their results. Those jobs read the slot array through a raw pointer, so
 * whatever resizes, rewrites or clears it waits for them first.
 */
#include "combat/bullets/bullet_job_controller.hpp"

#include "combat/bullets/bullet_jobs.hpp"
#include "combat/bullets/simulated_physics_projectile.hpp"
#include "engine/scene/scene_object.hpp"

#include <algorithm>

namespace rotfang {

namespace {

/// Jobs over the transforms are split into this many batches.
constexpr std::size_t TransformJobCount = 10;
/// The colliders taken for a step reach this far past the bullets' own reach.
constexpr float GatherMargin = 1;

}  // namespace

void BulletJobController::Describe(Fields<BulletJobController>& fields) {
    fields.Inherit<MonoSingleton<BulletJobController>>();
    // A starting size and not a limit: with the default of 100, a 101st bullet is still registered
    // and the next step grows the slots.
    fields.Bounded("maxLiveBullets", &BulletJobController::_maxLiveBullets, 1, 1000000);
}

void BulletJobController::InternalInit() {
    _positions = TransformArray(static_cast<std::size_t>(_maxLiveBullets), TransformJobCount);
    _rotations = TransformArray(static_cast<std::size_t>(_maxLiveBullets), TransformJobCount);
    _liveBullets.reserve(_maxLiveBullets);
    _bulletTransforms.reserve(_maxLiveBullets);
    _tracerTransforms.reserve(_maxLiveBullets);
    EnsureCapacity(_maxLiveBullets);
}

void BulletJobController::InternalOnDestroy() {
    for (JobHandle& handle : _lerpHandles) {
        handle.Complete();
        handle = {};
    }
    _liveBullets.clear();
    _bulletTransforms.clear();
    _tracerTransforms.clear();
    _projectileData.clear();
    _bulletData.clear();
    _slotOwners.clear();
}

void BulletJobController::EnsureCapacity(int count) {
    if (count <= static_cast<int>(_bulletData.size())) {
        return;
    }
    // At least doubles, so that bullets added one by one do not cause a resize each step: 100
    // slots asked for 101 become 200. The storage may move, which makes earlier pointers into it
    // invalid.
    const std::size_t size = std::max<std::size_t>(static_cast<std::size_t>(count), _bulletData.size() * 2);
    _bulletData.resize(size);
    _projectileData.resize(size);
    _slotOwners.resize(size);
}

void BulletJobController::RegisterProjectile(SimulatedPhysicsProjectile& projectile) {
    _liveBullets.push_back(&projectile);
    _bulletTransforms.push_back(&projectile.GetTransform());
    SceneObject* tracer = projectile.Tracer();
    // A bullet without a tracer still gets an entry, a null one, so that the three lists keep the
    // same indices.
    _tracerTransforms.push_back(tracer != nullptr ? &tracer->GetTransform() : nullptr);
}

void BulletJobController::UnregisterProjectile(SimulatedPhysicsProjectile& projectile) {
    const auto found = std::ranges::find(_liveBullets, &projectile);
    if (found == _liveBullets.end()) {
        return;
    }
    const int index = static_cast<int>(found - _liveBullets.begin());
    const int last = static_cast<int>(_liveBullets.size()) - 1;
    _liveBullets[index] = _liveBullets[last];
    _bulletTransforms[index] = _bulletTransforms[last];
    _tracerTransforms[index] = _tracerTransforms[last];
    _liveBullets.pop_back();
    _bulletTransforms.pop_back();
    _tracerTransforms.pop_back();
    if (_stepping && index < _stepCount) {
        // The slots follow the bullets, so that the rest of the step stays with the right one.
        if (last < _stepCount) {
            // With five bullets in the step and index 1 removed, bullet 4 and its slot move to
            // index 1, slot 4 loses its owner and four slots remain.
            _bulletData[index] = _bulletData[last];
            _projectileData[index] = _projectileData[last];
            _slotOwners[index] = _slotOwners[last];
            _slotOwners[last] = {};
            _stepCount = last;
        } else {
            // The bullet moved in was registered during this step and has no slot of its own.
            // Without an owner, the removed bullet's state cannot be written to it.
            _slotOwners[index] = {};
        }
    }
}

// Holds while the same bullet stands at the index and has not been launched again since the slot
// was filled. The list is compared before the fire count is read, so an owner that has left the
// list is not dereferenced.
bool BulletJobController::OwnsSlot(int index) const {
    const SlotOwner& owner = _slotOwners[index];
    return owner.bullet != nullptr && index < static_cast<int>(_liveBullets.size()) &&
           _liveBullets[index] == owner.bullet && owner.bullet->FireCount() == owner.fireCount;
}

void BulletJobController::FixedUpdate() {
    Step(GameTime().FixedDelta());
}

// Needs the planned movements, so it runs after the planning job. One box covers the start and end
// of the live, colliding bullets; a single bullet of radius 0.5 going from x 2 to x 5 makes it
// reach from 0.5 to 6.5.
void BulletJobController::GatherColliders(int count) {
    Vec3 low{0};
    Vec3 high{0};
    float reach = 0;
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const rotfang::BulletData& data = _bulletData[i];
        if (!data.IsLive || _projectileData[i].IgnoreCollisions) {
            continue;
        }
        const Vec3 end = data.CurrentPosition + data.Movement;
        if (!any) {
            low = glm::min(data.CurrentPosition, end);
            high = glm::max(data.CurrentPosition, end);
            any = true;
        }
        low = glm::min(low, glm::min(data.CurrentPosition, end));
        high = glm::max(high, glm::max(data.CurrentPosition, end));
        reach = std::max(reach, data.Radius);
    }
    if (!any) {
        _sweep.Clear();
        return;
    }
    _sweep.Gather(low - Vec3(reach + GatherMargin), high + Vec3(reach + GatherMargin));
}

void BulletJobController::Step(float deltaTime) {
    for (JobHandle& handle : _lerpHandles) {
        handle.Complete();
        handle = {};
    }
    const int count = static_cast<int>(_liveBullets.size());
    EnsureCapacity(count);
    const SceneObject* target = _homingTarget.Get();
    const Vec3 playerPosition = target != nullptr ? target->GetTransform().Position() : Vec3(0);
    // Ten batches over the slots, as many as the arrays hold now, and never fewer than one index each.
    const std::size_t batch = std::max<std::size_t>(_bulletData.size() / 10, 1);

    for (int i = 0; i < count; ++i) {
        SimulatedPhysicsProjectile& bullet = *_liveBullets[i];
        _bulletData[i] = bullet.BulletData;
        _bulletData[i].DidBounce = false;
        _projectileData[i] = bullet.Data();
        _slotOwners[i] = {.bullet = &bullet, .fireCount = bullet.FireCount()};
    }
    _stepCount = count;

    // Each slot is turned and then planned within one pass: both jobs read and write only their own slot,
    // so that is the same as running the one over all slots and then the other, without a second hand-over.
    rotfang::BulletData* states = _bulletData.data();
    // Taken after EnsureCapacity and used again after the sweeps. A bullet registered in between
    // extends only the lists, so these arrays stay where they are.
    const FireProjectileData* records = _projectileData.data();
    const HomingForceJob homing{
        .DeltaTime = deltaTime, .PlayerPosition = playerPosition, .Bullets = states, .ProjectileData = records};
    const CalculateMovementJob planning{.DeltaTime = deltaTime, .ProjectileData = records, .Bullets = states};
    Jobs::ParallelForNow(count, batch, [&homing, &planning](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            homing.Execute(i);
            planning.Execute(i);
        }
    });

    GatherColliders(count);
    // From here a removal moves slots along with bullets. The loop reads _stepCount afresh each
    // time because a removal can lower it.
    _stepping = true;
    for (int i = 0; i < _stepCount; ++i) {
        if (!OwnsSlot(i)) {
            continue;
        }
        SimulatedPhysicsProjectile& bullet = *_liveBullets[i];
        if (_bulletData[i].IsLive) {
            // The hit handling works on the bullet's own state, so the planned one goes there
            // first.
            bullet.BulletData = _bulletData[i];
        }
        if (_projectileData[i].IgnoreCollisions) {
            continue;
        }
        const Vec3 planned = _bulletData[i].Movement;
        const float length = glm::length(planned);
        // A bullet that is not moving gets an arbitrary unit direction and length 0, which avoids
        // a division by zero.
        const Vec3 direction = length > 0 ? planned / length : Vec3(0, 0, 1);
        const bool found =
            bullet.RaycastAndHandleHits(_bulletData[i].CurrentPosition, _bulletData[i].Radius, direction, length);
        if (found && OwnsSlot(i)) {
            _bulletData[i] = bullet.BulletData;
        } else if (found) {
            // Fired again or gone within its own hits: what that did stands.
            _slotOwners[i] = {};
        }
    }
    _stepping = false;

    const int stepped = _stepCount;
    // Moved, then the distance counted, slot by slot, in one pass for the same reason.
    const MoveJob moving{.Bullets = states};
    const HandleMaxTravelDistanceJob travelling{.Bullets = states, .FireData = records};
    Jobs::ParallelForNow(stepped, batch, [&moving, &travelling](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            moving.Execute(i);
            travelling.Execute(i);
        }
    });

    for (int i = 0; i < stepped; ++i) {
        if (!OwnsSlot(i)) {
            continue;
        }
        SimulatedPhysicsProjectile& bullet = *_liveBullets[i];
        bullet.BulletData = _bulletData[i];
        const rotfang::BulletData& state = _bulletData[i];
        const FireProjectileData& record = bullet.Data();
        // A limit of 0 means none. A bullet that bounced in this step is not ended here, even if
        // its count has reached the limit.
        if (state.IsLive && !state.DidBounce && record.MaxDistance != 0 &&
            state.DistanceTraveled >= record.MaxDistance) {
            bullet.MaxDistanceReached();
        }
    }
}

void BulletJobController::Update() {
    for (JobHandle& handle : _lerpHandles) {
        handle.Complete();
        handle = {};
    }
    const Time& time = GameTime();
    // How far this frame lies between two steps: with the last step at 1.00 s, steps of 0.02 s and
    // a frame at 1.015 s, alpha is 0.75.
    const float alpha =
        std::clamp(static_cast<float>((time.GameTime() - time.FixedTime()) / time.FixedDelta()), 0.0f, 1.0f);
    // Bullets registered since the last step can outnumber the slots; the extra ones wait until a
    // step grows the arrays.
    const int count = std::min(static_cast<int>(_liveBullets.size()), static_cast<int>(_bulletData.size()));
    _positions.Clear();
    _rotations.Clear();
    for (int i = 0; i < count; ++i) {
        _positions.Add({});
        _rotations.Add({});
    }
    _lerpCount = count;
    const rotfang::BulletData* states = _bulletData.data();
    // The arrays hold what the last step left; the bullets' own states are the same by now.
    for (int i = 0; i < count; ++i) {
        // Removals and launches between steps change the lists and the bullets but not the slots,
        // so copying afresh lines the slots up again.
        _bulletData[i] = _liveBullets[i]->BulletData;
    }
    const TransformPositionLerpJob placing{.alpha = alpha, .Bullets = states};
    const TransformRotationLerpJob turning{.alpha = alpha, .Bullets = states};
    _lerpHandles[0] = Jobs::ParallelFor(
        _positions, [placing](std::size_t i, JobTransform& transform) { placing.Execute(i, transform); });
    _lerpHandles[1] = Jobs::ParallelFor(
        _rotations, [turning](std::size_t i, JobTransform& transform) { turning.Execute(i, transform); });
}

void BulletJobController::LateUpdate() {
    for (JobHandle& handle : _lerpHandles) {
        handle.Complete();
        handle = {};
    }
    const int count =
        std::min({_lerpCount, static_cast<int>(_liveBullets.size()), static_cast<int>(_positions.Size())});
    for (int i = 0; i < count; ++i) {
        // Read from the bullet and not the slot, because it may have ended since Update, and the
        // jobs fill no entry for a bullet that is not live.
        if (!_liveBullets[i]->BulletData.IsLive) {
            continue;
        }
        _bulletTransforms[i]->SetPosition(_positions[i].position);
        if (Transform* tracer = _tracerTransforms[i]) {
            tracer->SetRotation(_rotations[i].rotation);
        }
    }
    // A second call without an Update in between then applies nothing.
    _lerpCount = 0;
}

}  // namespace rotfang
