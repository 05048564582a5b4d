/*
 * Carries poses and velocities between scene transforms and Bullet bodies around each physics
 * step. FollowTransforms pushes transforms changed by other code into Bullet, BeforeStep applies
 * queued moves and forces, and AfterStep copies the results back. Each record remembers the
 * transform version it last matched, which is how outside changes are noticed. FollowTransforms
 * has to run before the step, because AfterStep would otherwise overwrite such a change with the
 * old physics pose.
 */
#include "engine/physics/body_sync.hpp"

#include "engine/physics/bullet_math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_records.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/transform.hpp"

namespace rotfang {

namespace {

/// 1 along or about each axis the body may move on, 0 where it is frozen.
Vec3 FreedomOf(RigidbodyConstraints constraints, bool rotation) {
    using enum RigidbodyConstraints;
    // Freezing X and Z gives (0, 1, 0), ready to be multiplied into a velocity.
    if (rotation) {
        return {Has(constraints, FreezeRotationX) ? 0.0f : 1.0f, Has(constraints, FreezeRotationY) ? 0.0f : 1.0f,
                Has(constraints, FreezeRotationZ) ? 0.0f : 1.0f};
    }
    return {Has(constraints, FreezePositionX) ? 0.0f : 1.0f, Has(constraints, FreezePositionY) ? 0.0f : 1.0f,
            Has(constraints, FreezePositionZ) ? 0.0f : 1.0f};
}

}  // namespace

btTransform ColliderPose(const Collider& collider) {
    const Transform& transform = collider.GetTransform();
    // The shape's centre is in the collider's local space, so it goes through the full transform;
    // BodyPose uses the transform's own position instead.
    return Pose(transform.TransformPoint(collider.Shape().center), transform.Rotation());
}

btTransform BodyPose(const Rigidbody& body) {
    const Transform& transform = body.GetTransform();
    return Pose(transform.Position(), transform.Rotation());
}

btVector3 LinearFactor(RigidbodyConstraints constraints) {
    return ToBt(FreedomOf(constraints, false));
}

btVector3 AngularFactor(RigidbodyConstraints constraints) {
    return ToBt(FreedomOf(constraints, true));
}

void BodySync::Teleport(BodyRecord& record) const {
    const btTransform pose = BodyPose(*record.body);
    record.rigid->setWorldTransform(pose);
    // Bullet derives a kinematic body's speed from the difference between these two poses. Setting
    // both makes this a jump without speed.
    record.rigid->setInterpolationWorldTransform(pose);
    // The broadphase keeps its own bounds, which would stay at the old place until refreshed.
    _world->updateSingleAabb(record.rigid.get());
    // Without this the same move would be applied again at the next check.
    record.version = record.body->GetTransform().Version();
    for (ColliderRecord* trigger : record.triggers) {
        // Triggers are separate collision objects, so Bullet does not move them along; the offset
        // is relative to the body.
        trigger->object->setWorldTransform(pose * trigger->offset);
        _world->updateSingleAabb(trigger->object.get());
    }
}

void BodySync::FollowTransforms(Bodies bodies, Colliders colliders) const {
    for (const auto& record : bodies) {
        if (record->body->GetTransform().Version() != record->version) {
            Teleport(*record);
            // A body asleep at its old place may have lost its support, so it is woken to be
            // simulated again.
            record->rigid->activate(true);
        }
    }
    for (const auto& record : colliders) {
        // Colliders that belong to a body are left to that body's handling, and those without a
        // collision object have nothing to move.
        if (record->object == nullptr || record->body != nullptr) {
            continue;
        }
        const std::uint64_t version = record->collider->GetTransform().Version();
        if (version != record->version) {
            record->version = version;
            record->object->setWorldTransform(ColliderPose(*record->collider));
            _world->updateSingleAabb(record->object.get());
        }
    }
}

void BodySync::BeforeStep(Bodies bodies, float step, Vec3 gravity) const {
    for (const auto& record : bodies) {
        Rigidbody& body = *record->body;
        btRigidBody& rigid = *record->rigid;
        if (body._targetPosition || body._targetRotation) {
            const btTransform current = rigid.getWorldTransform();
            // Either target may be missing; the current pose fills in, so a move alone keeps the
            // rotation.
            const btTransform target(body._targetRotation ? ToBt(*body._targetRotation) : current.getRotation(),
                                     body._targetPosition ? ToBt(*body._targetPosition) : current.getOrigin());
            // Cleared so that each requested move is applied in one step only.
            body._targetPosition.reset();
            body._targetRotation.reset();
            rigid.setWorldTransform(target);
            if (!body.IsKinematic()) {
                rigid.setInterpolationWorldTransform(target);  // kinematic bodies take their speed from the move
            }
            _world->updateSingleAabb(&rigid);
        }
        // Done whether or not a target was set, since the previous step may have moved the body.
        for (ColliderRecord* trigger : record->triggers) {
            trigger->object->setWorldTransform(rigid.getWorldTransform() * trigger->offset);
            _world->updateSingleAabb(trigger->object.get());
        }
        // Kinematic and sleeping bodies leave the loop early and keep this zero.
        record->arrivingVelocity = Vec3(0);
        if (body.IsKinematic()) {
            continue;
        }
        if (body._sleepRequested) {
            body._sleepRequested = false;
            rigid.setLinearVelocity(btVector3(0, 0, 0));
            rigid.setAngularVelocity(btVector3(0, 0, 0));
            rigid.setActivationState(ISLAND_SLEEPING);
        }
        // Handled after the sleep request, so when both were made the body ends up awake.
        if (body._wakeRequested) {
            body._wakeRequested = false;
            rigid.activate(true);
        }
        if (!rigid.isActive()) {
            // What was queued for a sleeping body is dropped; kept, it would act all at once on
            // waking.
            body._pendingAcceleration = body._pendingTorque = Vec3(0);
            body._pendingAngularAcceleration = body._pendingAngularImpulse = Vec3(0);
            continue;
        }

        const Vec3 linearFreedom = FreedomOf(body.Constraints(), false);
        const Vec3 angularFreedom = FreedomOf(body.Constraints(), true);
        // Forces and gravity are integrated here, ahead of Bullet's step. From rest with gravity
        // -9.81 and a step of 0.02, the speed becomes -0.1962.
        Vec3 velocity = body._velocity + (body._pendingAcceleration + (body.UseGravity() ? gravity : Vec3(0))) * step;
        // Dividing slows the body without ever reversing it, however large a positive drag is:
        // with drag 1 and a step of 0.02, -0.1962 becomes about -0.1924. The frozen axes are
        // zeroed last, so no force gets through on them.
        velocity = velocity / (1 + body.Drag() * step) * linearFreedom;

        // Torque over the step is an impulse, so both are summed and turned into spin by the
        // inverse inertia in world axes. Angular acceleration is added directly, independent of
        // inertia.
        const Vec3 angularImpulse = body._pendingTorque * step + body._pendingAngularImpulse;
        Vec3 spin = body._angularVelocity + body._pendingAngularAcceleration * step +
                    FromBt(rigid.getInvInertiaTensorWorld() * ToBt(angularImpulse));
        spin = spin / (1 + body.AngularDrag() * step) * angularFreedom;

        body._pendingAcceleration = body._pendingTorque = Vec3(0);
        body._pendingAngularAcceleration = body._pendingAngularImpulse = Vec3(0);
        rigid.setLinearVelocity(ToBt(velocity));
        rigid.setAngularVelocity(ToBt(spin));
        // Holds the velocity going into the step, before contacts change what Bullet reports.
        record->arrivingVelocity = velocity;
    }
}

void BodySync::AfterStep(Bodies bodies) const {
    for (const auto& record : bodies) {
        Rigidbody& body = *record->body;
        const btRigidBody& rigid = *record->rigid;
        const btTransform& pose = rigid.getWorldTransform();
        Transform& transform = body.GetTransform();
        // A sleeping body whose transform nobody touched is skipped, so its version does not
        // change.
        if (record->version != transform.Version() || rigid.isActive()) {
            transform.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            // Writing the transform can change its version; recording it here keeps
            // FollowTransforms from taking the physics result for an outside move, and so from
            // teleporting and waking the body.
            record->version = transform.Version();
        }
        // Includes the effect of contacts, and is the velocity the next BeforeStep starts from.
        body._velocity = FromBt(rigid.getLinearVelocity());
        body._angularVelocity = FromBt(rigid.getAngularVelocity());
        body._sleeping = !body.IsKinematic() && !rigid.isActive();
    }
}

}  // namespace rotfang
