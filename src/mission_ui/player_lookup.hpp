#pragma once

namespace rotfang {

class Damageable;
class Scene;
class SceneObject;

/// Scenes that hold no player unit, such as effect previews, mark a stand-in with this tag.
inline constexpr const char* PlayerTag = "Player";

/// Whether the object or one of its parents is tagged as the player.
bool BelongsToPlayer(const SceneObject& object);
/// The player's health in the scene: the player unit's, else that of an object tagged as the player; null
/// when there is neither.
Damageable* FindPlayerHealth(const Scene& scene);

}  // namespace rotfang
