/*
 * Makes a coin from a template each time the game clock passes a stored due time, then gives it a
 * random turn, a random offset and, if it has a body, a random spin. Coins are created as children
 * of the spawner's object.
 */
#include "combat/pickups/coin_spawner.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/template.hpp"
#include "toolkit/random/random_points.hpp"

namespace rotfang {

namespace {

Quat RandomRotation(Random& random) {
    return Euler(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f));
}

}  // namespace

void CoinSpawner::Describe(Fields<CoinSpawner>& fields) {
    fields.Required("template", &CoinSpawner::_template);
    fields.Add("spawnDelay", &CoinSpawner::_spawnDelay);
    fields.Add("spawnDistance", &CoinSpawner::_spawnDistance);
    fields.Add("angularVelocity", &CoinSpawner::_angularVelocity);
}

void CoinSpawner::Awake() {
    _spawnTime = _spawnDelay;
}

void CoinSpawner::Update() {
    Template* coin = _template.Get();
    if (coin == nullptr || GameTime().GameTime() < _spawnTime) {
        return;
    }
    Random& random = SharedRandom();
    SceneObject& made = coin->Instantiate(ContentSystem::Current().Assets(), {.parent = &GetSceneObject()});
    made.GetTransform().SetRotation(RandomRotation(random));
    const float side = random.Chance(0.5f) ? 0.5f : -0.5f;
    // The point lies within a sphere of radius 1 and is halved, so the offset reaches at most half
    // the spawn distance: 1 unit for a distance of 2.
    made.GetTransform().Translate(InsideUnitSphere(random) * side * _spawnDistance);
    if (Rigidbody* body = made.GetComponent<Rigidbody>()) {
        body->SetAngularVelocity(InsideUnitSphere(random) * _angularVelocity);
    }
    // Counted from now and not from the missed due time, so a long frame yields one coin instead
    // of a burst to catch up.
    _spawnTime = GameTime().GameTime() + _spawnDelay;
}

}  // namespace rotfang
