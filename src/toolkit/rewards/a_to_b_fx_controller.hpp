#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "toolkit/rewards/a_to_b_item.hpp"
#include "toolkit/rewards/bezier_segment.hpp"
#include "toolkit/rewards/motion_data.hpp"

#include <functional>
#include <string>
#include <vector>

namespace rotfang {

class Camera;
class Template;

/// Sends reward items flying from A to B along a curve, for instance from a button to a counter of the
/// interface. Makes the items from one template with a named body, runs their flights as its own routines
/// and destroys each item when it lands. Flights stop with the controller's object, leaving their items.
class AtoBFxController : public Component {
public:
    static void Describe(Fields<AtoBFxController>& fields);

    /// Flies `count` items with the body named `type`. An unknown body is an error, and the flight then
    /// completes at once with no items, its callbacks run as if each had landed.
    void StartAtoB(int count, const std::string& type, BezierSegment segment, const MotionData& motionData,
                   bool reverse, std::function<void()> onCompleteItem, std::function<void()> onCompleteAllItems);
    /// Stops every flight of this controller, with no callbacks, and destroys its items.
    void StopAtoB();

    /// `count` new inactive items; null for each that could not be made.
    std::vector<Ref<AtoBItem>> GetItems(int count, const std::string& type, Vec3 position,
                                        rotfang::Template& itemTemplate);
    /// A copy of the template wearing the named body at that position; null when there is no such body.
    virtual AtoBItem* CreateItem(rotfang::Template& itemTemplate, Vec3 startPosition, const std::string& type);
    virtual void ReleaseItem(AtoBItem& item);

    Camera* MainCamera() const { return _mainCamera.Get(); }
    void SetMainCamera(Camera* camera);
    float DistanceFromCamera() const { return _distanceFromCamera; }
    ItemsBodies& Bodies() { return _bodies; }
    void SetItemTemplate(AssetRef<rotfang::Template> itemTemplate) { _itemBaseTemplate = std::move(itemTemplate); }
    const std::vector<Ref<AtoBItem>>& AllItems() const { return _allItems; }

private:
    Ref<Camera> _mainCamera;
    float _distanceFromCamera = 5;
    ItemsBodies _bodies;
    AssetRef<rotfang::Template> _itemBaseTemplate;
    std::vector<Ref<AtoBItem>> _allItems;
};

}  // namespace rotfang
