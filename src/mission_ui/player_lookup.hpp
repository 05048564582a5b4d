#pragma once

namespace rotfang {

class Damageable;
class Scene;
class SceneObject;

/// The mission's effects find the player by its tag until the player's unit tells them itself.
inline constexpr const char* PlayerTag = "Player";

/// Whether the object or one of its parents is tagged as the player.
bool BelongsToPlayer(const SceneObject& object);
/// The player's health in the scene, or null.
Damageable* FindPlayerHealth(const Scene& scene);

}  // namespace rotfang
