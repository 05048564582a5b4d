/*
 * Compares the colliders touching after this step with those touching after the last one, and
 * calls the hooks for what began, went on or ended. `Gather` reads Bullet's manifolds into one
 * entry per collider pair and indexes the entries by key; `Dispatch` uses that index to sort old
 * pairs into continuing and ended ones, then has `Report` tell each side. The two must run in this
 * order, once per step, since they share the index and the step counter that dates the cached
 * answers about listeners.
 */
#include "engine/physics/contact_reports.hpp"

#include "engine/core/event.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/bullet_math.hpp"
#include "engine/physics/physics_records.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_object.hpp"

#include <array>

namespace rotfang {

namespace {

/// Points closer than this count as touching; Bullet keeps points a little apart as well.
constexpr float ContactOffset = 0.01f;

// A null object listens to nothing, which lets `Report` pass its second slot unchecked.
bool Listens(const SceneObject* object, Hook hook) {
    return object != nullptr && std::ranges::any_of(object->Components(), [hook](const auto& component) {
               return Has(component->Hooks(), hook);
           });
}

/// Calls a hook on every active component of the object that takes it, including those a call destroys or
/// adds on the way: a destroyed one is skipped, an added one waits for the next report.
template <typename Hook, typename... Args>
void CallHooks(SceneObject& object, ::rotfang::Hook kind, const char* name, Hook hook, Args&... args) {
    // The targets are collected before any call, because a hook may add or remove components and
    // so upset a loop over the object's own list. The refs read as null once their component is
    // destroyed.
    std::vector<Ref<Component>> targets;
    for (const auto& component : object.Components()) {
        if (Has(component->Hooks(), kind)) {
            targets.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& ref : targets) {
        Component* component = ref.Get();
        if (component == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        // A hook that throws is logged and the loop goes on, so one failing component does not
        // keep the others from their report.
        try {
            (component->*hook)(args...);
        } catch (...) {
            Log::Error("{} of {} failed: {}", name, component->ToString(),
                       detail::ExceptionText(std::current_exception()));
        }
    }
}

}  // namespace

void ContactReports::Update(btDispatcher& dispatcher, const PhysicsWorld& world) {
    std::vector<TouchingPair> current;
    Gather(dispatcher, current);
    Dispatch(std::move(current), world);
}

// The answer is worked out at most once per collider and step and kept in the record, as a
// collider can appear in many manifolds. Listeners count on the collider's own object and on that
// of its body.
bool ContactReports::Heard(ColliderRecord& record) const {
    if (record.heardAt != _steps) {
        const auto listens = [](const SceneObject& object) {
            return Listens(&object, Hook::Collision) || Listens(&object, Hook::Trigger);
        };
        record.heardAt = _steps;
        record.heard = listens(record.collider->GetSceneObject()) ||
                       (record.body != nullptr && listens(record.body->body->GetSceneObject()));
    }
    return record.heard;
}

bool ContactReports::AnyHeard(const btCollisionObject& object) const {
    const ObjectOwner* owner = ObjectOwner::Of(object);
    if (owner == nullptr) {
        return false;
    }
    if (owner->collider != nullptr) {
        return Heard(*owner->collider);
    }
    // An object that stands for a whole body is heard as soon as one of its solid colliders is;
    // `Gather` tells them apart later, point by point.
    return std::ranges::any_of(owner->body->solids, [this](ColliderRecord* solid) { return Heard(*solid); });
}

void ContactReports::Gather(btDispatcher& dispatcher, std::vector<TouchingPair>& pairs) {
    // Advancing the counter makes every answer cached by `Heard` stale, so listeners added or
    // removed since the last step are noticed.
    _steps++;
    _byKey.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject& objectA = *manifold.getBody0();
        const btCollisionObject& objectB = *manifold.getBody1();
        if (manifold.getNumContacts() == 0 || (!AnyHeard(objectA) && !AnyHeard(objectB))) {
            continue;  // most pairs of a crowd: not worth a look at each point
        }
        const bool trigger = !objectA.hasContactResponse() || !objectB.hasContactResponse();
        // A trigger pair must really meet or overlap, while solid colliders up to 0.01 apart still
        // count as touching. This keeps resting contacts from flickering between enter and exit.
        const float reach = trigger ? 0.0f : ContactOffset;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() > reach) {
                continue;
            }
            // The point's index picks the collider within a compound body, so two bodies that
            // touch in several places can yield several pairs.
            ColliderRecord* a = ObjectOwner::ColliderOf(objectA, point.m_index0);
            ColliderRecord* b = ObjectOwner::ColliderOf(objectB, point.m_index1);
            if (a == nullptr || b == nullptr || (!Heard(*a) && !Heard(*b))) {
                continue;
            }
            // Bullet may name the two sides in either order. Sorting by id gives the same pair the
            // same key each step: ids 7 and 3 become a = 3 and b = 7, with 3 in the upper 32 bits
            // and 7 in the lower.
            const bool swapped = a->id > b->id;
            if (swapped) {
                std::swap(a, b);
            }
            const std::uint64_t key = (static_cast<std::uint64_t>(a->id) << 32) | b->id;
            // The stored value is the index the new entry is about to take in `pairs`. If the key
            // is already there, nothing is added and the point joins the existing entry, even when
            // it comes from another manifold.
            auto [slot, added] = _byKey.try_emplace(key, pairs.size());
            if (added) {
                pairs.push_back({.key = key,
                                 .a = a->collider,
                                 .b = b->collider,
                                 .bodyA = a->body != nullptr ? a->body->body : nullptr,
                                 .bodyB = b->body != nullptr ? b->body->body : nullptr,
                                 .trigger = trigger,
                                 .points = {}});
            }
            // Bullet's normal points from its second object towards its first, which pushes the
            // first away. After a swap A is Bullet's second object, so the sign turns.
            const Vec3 normal = FromBt(point.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
            const Vec3 middle = (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
            pairs[slot->second].points.push_back({middle, normal, point.getDistance(), point.getAppliedImpulse()});
        }
    }
}

void ContactReports::Dispatch(std::vector<TouchingPair> current, const PhysicsWorld& world) {
    // `_byKey` still indexes the pairs of this step.
    std::vector<bool> wasTouching(current.size(), false);
    // An old pair whose key is missing from the index has ended and is moved out, as its refs and
    // body links are still needed for the exit report.
    std::vector<TouchingPair> gone;
    for (TouchingPair& pair : _touching) {
        if (const auto found = _byKey.find(pair.key); found != _byKey.end()) {
            wasTouching[found->second] = true;
        } else {
            gone.push_back(std::move(pair));
        }
    }
    // The new list is in place before any hook runs, and moving it keeps the order that
    // `wasTouching` is indexed by.
    _touching = std::move(current);

    // No step can start inside a report, so this list stays put while they run.
    for (size_t i = 0; i < _touching.size(); ++i) {
        const Phase phase = wasTouching[i] ? Phase::Stay : Phase::Enter;
        // Triggers have no stay report, so a continuing trigger pair is only remembered.
        if (_touching[i].trigger && phase == Phase::Stay) {
            continue;
        }
        Report(_touching[i], true, phase, world);
        Report(_touching[i], false, phase, world);
    }
    for (TouchingPair& pair : gone) {
        // The points date from an earlier step. Without them an exit report carries no contacts
        // and a zero impulse.
        pair.points.clear();
        Report(pair, true, Phase::Exit, world);
        Report(pair, false, Phase::Exit, world);
    }
}

// Tells one side of a pair about the other; `Dispatch` calls it once for each side. If either
// collider has been destroyed since the pair was gathered, that side hears nothing, not even an
// exit.
void ContactReports::Report(const TouchingPair& pair, bool fromA, Phase phase, const PhysicsWorld& world) {
    const Ref<Collider>& otherRef = fromA ? pair.b : pair.a;
    Collider* self = (fromA ? pair.a : pair.b).Get();
    Collider* other = otherRef.Get();
    if (self == nullptr || other == nullptr) {
        return;
    }

    // The objects of both the collider and its body hear the report.
    Rigidbody* selfBody = (fromA ? pair.bodyA : pair.bodyB).Get();
    // The second slot stays null when collider and body share an object, otherwise its components
    // would be called twice for one event.
    std::array<SceneObject*, 2> objects{&self->GetSceneObject(), nullptr};
    if (selfBody != nullptr && &selfBody->GetSceneObject() != objects[0]) {
        objects[1] = &selfBody->GetSceneObject();
    }
    const Hook wanted = pair.trigger ? Hook::Trigger : Hook::Collision;
    if (!Listens(objects[0], wanted) && !Listens(objects[1], wanted)) {
        return;
    }
    // A hook may destroy either side; each call checks again.
    const std::array<Ref<SceneObject>, 2> refs{objects[0], objects[1]};

    if (pair.trigger) {
        for (const Ref<SceneObject>& ref : refs) {
            // NOLINTNEXTLINE(bugprone-assignment-in-if-condition): the other side is looked up only for a live one
            if (SceneObject* object = ref.Get(); object != nullptr && (other = otherRef.Get())) {
                if (phase == Phase::Enter) {
                    CallHooks(*object, Hook::Trigger, "OnTriggerEnter", &Component::OnTriggerEnter, *other);
                } else if (phase == Phase::Exit) {
                    CallHooks(*object, Hook::Trigger, "OnTriggerExit", &Component::OnTriggerExit, *other);
                }
            }
        }
        return;
    }

    Collision collision;
    collision.collider = other;
    collision.rigidbody = (fromA ? pair.bodyB : pair.bodyA).Get();
    // A side without a body passes null here, so a static collider on either side goes through the
    // same lookup.
    collision.relativeVelocity = world.ArrivingVelocity(selfBody) - world.ArrivingVelocity(collision.rigidbody);
    for (const TouchingPair::Point& point : pair.points) {
        // The stored normal pushes A. Side B gets it reversed, so each side sees the direction in
        // which it is pushed itself.
        const Vec3 normal = fromA ? point.normalOnA : -point.normalOnA;
        collision.contacts.push_back({point.point, normal, point.separation, self, other});
        // Sums the push of all points as a vector: impulses of 3 and 4 along (0, 1, 0) give (0, 7,
        // 0), and the other side gets (0, -7, 0).
        collision.impulse += normal * point.impulse;
    }
    static constexpr std::array<const char*, 3> Names{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    static constexpr std::array<void (Component::*)(const Collision&), 3> Hooks{
        &Component::OnCollisionEnter, &Component::OnCollisionStay, &Component::OnCollisionExit};
    // The phase serves as index into both arrays, so their order must match that of `Phase`:
    // enter, stay, exit.
    const auto index = static_cast<size_t>(phase);
    for (const Ref<SceneObject>& ref : refs) {
        // The report holds plain pointers to the other side, so it is checked again before the
        // second object's hooks, in case the first object's hooks destroyed that collider.
        if (SceneObject* object = ref.Get(); object != nullptr && otherRef) {
            CallHooks(*object, Hook::Collision, Names[index], Hooks[index], std::as_const(collision));
        }
    }
}

}  // namespace rotfang
