/*
 * Opens a manhole in two timed steps, one after the other: the lid turns about the vertical axis,
 * then the dirt flattens and is switched off. Only after both is the manhole marked open. A part
 * that is not set is skipped along with its time, so with neither set it opens without a tween.
 */
#include "missions/rooms/manhole_spawn.hpp"

#include "engine/scene/scene_object.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

namespace {
/// What is left of the dirt heap before it goes.
constexpr float FlattenedDirtHeight = 0.1f;
}  // namespace

void ManholeSpawn::Describe(Fields<ManholeSpawn>& fields) {
    fields.Add("openAngle", &ManholeSpawn::_openAngle);
    fields.Add("pivot", &ManholeSpawn::_pivot);
    fields.Add("dirt", &ManholeSpawn::_dirt);
    fields.Bounded("openTime", &ManholeSpawn::_openTime, 0.0f, 10.0f);
}

void ManholeSpawn::Open() {
    StartRoutine(Opening());
}

Routine ManholeSpawn::Opening() {
    if (_pivot) {
        // The tween holds its own reference and tests it at each step, so a lid destroyed halfway
        // is left alone.
        Ref<SceneObject> pivot = _pivot;
        co_yield FastTween::Tween(Vec3{0}, Vec3{0, _openAngle, 0}, _openTime, [pivot](Vec3 angles) {
            if (pivot) {
                pivot->GetTransform().SetLocalEulerAngles(angles);
            }
        });
    }
    if (_dirt) {
        Ref<SceneObject> dirt = _dirt;
        const Vec3 scale = dirt->GetTransform().LocalScale();
        // Only the height shrinks, from its authored value to 0.1; the width and depth read
        // beforehand are written back unchanged.
        co_yield FastTween::Tween(scale.y, FlattenedDirtHeight, _openTime, [dirt, scale](float height) {
            if (dirt) {
                dirt->GetTransform().SetLocalScale({scale.x, height, scale.z});
            }
        });
        if (dirt) {
            dirt->SetActive(false);
        }
    }
    // With both parts set this comes after twice the open time, 2 seconds by default.
    _isOpen = true;
}

}  // namespace rotfang
