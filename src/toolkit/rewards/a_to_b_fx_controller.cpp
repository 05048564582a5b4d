/*
 * Makes the items for a flight, hands them to the animation routines and keeps a list of those
 * still alive. StartAtoB checks its template and body, builds the items through GetItems and
 * CreateItem, then starts one routine that flies them all. That routine gives each landed item
 * back to ReleaseItem, which takes it off the list and destroys it. StopAtoB ends items still in
 * flight through the same method, once the routines are stopped.
 */
#include "toolkit/rewards/a_to_b_fx_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"
#include "engine/scene/transform.hpp"
#include "toolkit/rewards/animation_utils.hpp"

#include <algorithm>

namespace rotfang {

void AtoBFxController::Describe(Fields<AtoBFxController>& fields) {
    fields.Add("mainCamera", &AtoBFxController::_mainCamera);
    fields.Add("distanceFromCamera", &AtoBFxController::_distanceFromCamera);
    fields.Add("bodies", &AtoBFxController::_bodies);
    fields.Required("itemBaseTemplate", &AtoBFxController::_itemBaseTemplate);
}

void AtoBFxController::StartAtoB(int count, const std::string& type, BezierSegment segment,
                                 const MotionData& motionData, bool reverse, std::function<void()> onCompleteItem,
                                 std::function<void()> onCompleteAllItems) {
    // Both checks come before any item is made, so that a missing template is not dereferenced and
    // an unknown body is reported once, not once for each item.
    std::vector<Ref<AtoBItem>> items;
    rotfang::Template* itemTemplate = _itemBaseTemplate.Get();
    if (itemTemplate == nullptr) {
        Log::Error("{} has no item template", ToString());
    } else if (_bodies.GetBody(type) == nullptr) {
        Log::Error("{} has no body named '{}' for a flying reward", ToString(), type);
    } else {
        items = GetItems(count, type, segment.PointA().Point, *itemTemplate);
    }
    // Items that could not be made land at once, so that the flight still completes.
    items.resize(static_cast<size_t>(std::max(count, 0)));
    // Tracking has to come before the vector is moved into the routine below. Null entries are
    // left out here but still go to the routine, which counts them as landed.
    for (const Ref<AtoBItem>& item : items) {
        if (item) {
            _allItems.push_back(item);
        }
    }
    // All items of a flight share one copy of the segment, so an update of its end B reaches them
    // all. The release callback holds a Ref and tests it, because the controller may be gone when
    // an item lands.
    StartRoutine(AnimationUtils::StartAnimationProcesses(
        std::move(items), std::make_shared<BezierSegment>(segment), motionData, Ref<Component>(*this),
        [self = Ref<AtoBFxController>(*this)](AtoBItem& item) {
            if (self) {
                self->ReleaseItem(item);
            }
        },
        reverse, std::move(onCompleteItem), std::move(onCompleteAllItems)));
}

void AtoBFxController::SetMainCamera(Camera* camera) {
    _mainCamera = camera;
}

void AtoBFxController::StopAtoB() {
    StopAllRoutines();
    // ReleaseItem erases from _allItems, so the loop walks a copy.
    const std::vector<Ref<AtoBItem>> items = _allItems;
    for (const Ref<AtoBItem>& item : items) {
        if (AtoBItem* alive = item.Get()) {
            ReleaseItem(*alive);
        }
    }
    _allItems.clear();
}

std::vector<Ref<AtoBItem>> AtoBFxController::GetItems(int count, const std::string& type, Vec3 position,
                                                      rotfang::Template& itemTemplate) {
    std::vector<Ref<AtoBItem>> items;
    for (int i = 0; i < count; i++) {
        AtoBItem* item = CreateItem(itemTemplate, position, type);
        if (item != nullptr) {
            item->GetSceneObject().SetActive(false);
        }
        items.emplace_back(item);
    }
    return items;
}

AtoBItem* AtoBFxController::CreateItem(rotfang::Template& itemTemplate, Vec3 startPosition, const std::string& type) {
    rotfang::Template* body = _bodies.GetBody(type);
    // The body is looked up before anything is instantiated, so a wrong name leaves no bare copy
    // in the scene.
    if (body == nullptr) {
        Log::Error("{} has no body named '{}' for a flying reward", ToString(), type);
        return nullptr;
    }
    SceneObject& copy =
        itemTemplate.Instantiate(ContentSystem::Current().Assets(), {.position = startPosition, .rotation = Identity});
    copy.GetTransform().SetLocalScale(Vec3{1});
    AtoBItem* item = copy.GetComponent<AtoBItem>();
    if (item == nullptr) {
        Log::Error("The flying reward template {} has no AtoBItem", itemTemplate.Name());
        Destroy(copy);
        return nullptr;
    }
    item->InitBody(*body);
    return item;
}

void AtoBFxController::ReleaseItem(AtoBItem& item) {
    // Also sweeps out entries whose item is already gone.
    std::erase_if(_allItems, [&item](const Ref<AtoBItem>& kept) { return kept.Get() == &item || !kept; });
    Destroy(item.GetSceneObject());
}

}  // namespace rotfang
