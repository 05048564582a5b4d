/*
 * Keeps the one running physics system and passes the static calls of Physics on to its
 * PhysicsWorld. Settings, layer pairs and manual steps go through Instance(), which throws when no
 * system runs, while the reports of colliders and bodies are dropped in that case. Those dropped
 * reports are made up for by the constructor, which gathers what is already enabled. FixedStep and
 * Simulate both end in PhysicsWorld::Step.
 */
#include "engine/physics/physics.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene.hpp"

#include <stdexcept>

namespace rotfang {

namespace {

// Set by the constructor and cleared by the destructor; the system is not owned through this
// pointer.
Physics* instance = nullptr;

}  // namespace

Physics::Physics() {
    if (instance != nullptr) {
        throw std::logic_error("Only one Physics system may run at a time");
    }
    _world = std::make_unique<PhysicsWorld>();
    instance = this;

    // Colliders and bodies enabled before physics was added join now.
    std::vector<Scene*> scenes = Application::Current().Scenes().LoadedScenes();
    scenes.push_back(&Application::Current().Scenes().KeptScene());
    for (Scene* scene : scenes) {
        for (Rigidbody* body : scene->FindAll<Rigidbody>()) {
            // Inactive or disabled ones are left out here, as are the colliders below.
            if (body->IsActiveAndEnabled()) {
                _world->Add(*body);
            }
        }
        for (Collider* collider : scene->FindAll<Collider>()) {
            if (collider->IsActiveAndEnabled()) {
                _world->Add(*collider);
            }
        }
    }
}

Physics::~Physics() {
    _world.reset();
    if (instance == this) {
        instance = nullptr;
    }
}

Physics& Physics::Instance() {
    if (instance == nullptr) {
        throw std::logic_error("No Physics system runs: add one with AddSystem<Physics>()");
    }
    return *instance;
}

bool Physics::Exists() {
    return instance != nullptr;
}

// With automatic simulation off this does nothing, and the world moves only through Simulate.
void Physics::FixedStep() {
    if (_world->autoSimulation) {
        _world->Step(Time::FixedDeltaTime);
    }
}

void Physics::Simulate(float step) {
    // A step of zero or less returns before Instance() is asked, so it does not throw even without
    // a physics system.
    if (step <= 0) {
        return;
    }
    Instance()._world->Step(step);
}

void Physics::SetAutoSimulation(bool enabled) {
    Instance()._world->autoSimulation = enabled;
}
void Physics::SetGravity(Vec3 gravity) {
    Instance()._world->gravity = gravity;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The matrix stores which layers collide, the opposite of ignoring, hence the negation here
    // and in GetIgnoreLayerCollision.
    Instance()._world->Layers().SetCollide(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return !Instance()._world->Layers().Collide(a, b);
}

int Physics::CollisionMaskOf(int layer) {
    return Instance()._world->Layers().MaskOf(layer);
}

void Physics::SyncTransforms() {
    Instance()._world->Prepare();
    Instance()._world->SyncTransforms();
}

// Colliders and bodies report their changes; nothing happens while no physics runs.

void Physics::Register(Collider& collider) {
    if (instance != nullptr) {
        instance->_world->Add(collider);
    }
}
void Physics::Unregister(Collider& collider) {
    if (instance != nullptr) {
        instance->_world->Remove(collider);
    }
}
void Physics::Refresh(Collider& collider) {
    if (instance != nullptr) {
        instance->_world->Changed(collider);
    }
}
void Physics::Register(Rigidbody& body) {
    if (instance != nullptr) {
        instance->_world->Add(body);
    }
}
void Physics::Unregister(Rigidbody& body) {
    if (instance != nullptr) {
        instance->_world->Remove(body);
    }
}
void Physics::Refresh(Rigidbody& body) {
    if (instance != nullptr) {
        instance->_world->Changed(body);
    }
}
void Physics::Teleport(Rigidbody& body) {
    if (instance != nullptr) {
        instance->_world->Teleport(body);
    }
}

}  // namespace rotfang
