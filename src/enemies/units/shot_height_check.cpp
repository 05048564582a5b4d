/*
 * Compares the muzzle height of each enemy template with the height of the player's capsule and
 * returns one line of text per mismatch. Without a player capsule there is nothing to compare
 * with, so that single line is returned at once.
 */
#include "enemies/units/shot_height_check.hpp"

#include <fmt/format.h>

#include "enemies/units/enemy.hpp"
#include "engine/content/asset_library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"

namespace rotfang {

std::vector<std::string> ShotHeightCheck::FindShotsThatMissThePlayer(AssetLibrary& assets) {
    std::vector<std::string> faults;
    const SceneObject& player = assets.Load<Template>(PlayerTemplate).Prototype(assets);
    const CapsuleCollider* body = player.GetComponent<CapsuleCollider>();
    if (body == nullptr) {
        faults.push_back(fmt::format("{} has no capsule to measure enemy shots against", PlayerTemplate));
        return faults;
    }
    // A capsule centred at 1 with height 2 ends at 1 + 1 = 2. This takes the capsule as standing
    // upright.
    const float top = body->Center().y + body->Height() * 0.5f;
    for (const std::string& path : assets.PathsIn(EnemiesFolder)) {
        auto* enemyTemplate = dynamic_cast<Template*>(&assets.LoadObject(path));
        if (enemyTemplate == nullptr) {
            // The folder may hold other assets, and templates without an Enemy; both are passed
            // over.
            continue;
        }
        const Enemy* enemy = enemyTemplate->Prototype(assets).GetComponent<Enemy>();
        if (enemy == nullptr) {
            continue;
        }
        const float height = enemy->FiringPoint().Position().y;
        // The bounds themselves pass: a muzzle at exactly 0 or exactly the top isn't reported.
        if (height > top || height < 0) {
            faults.push_back(
                fmt::format("{}: its shots leave from a height of {:.2f}, where the player's body "
                            "runs from 0 to {:.2f}, so they fly over or under it",
                            path, height, top));
        }
    }
    return faults;
}

}  // namespace rotfang
