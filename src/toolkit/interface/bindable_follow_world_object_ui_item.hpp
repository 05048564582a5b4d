#pragma once

#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "toolkit/interface/canvas_follow_world_object.hpp"
#include "toolkit/pools/object_pool.hpp"

namespace rotfang {

/// The pooled base of interface items that follow one component of the world at a time (a unit's bar,
/// say). `Self` is the item's own type, for its pool; `Bound` the type of what it shows. Between uses the
/// item lies in its pool and follows nothing.
template <typename Self, typename Bound>
// NOLINTNEXTLINE(bugprone-crtp-constructor-accessibility): made through the concrete item, `Self`
class BindableFollowWorldObjectUiItem : public PoolableBehaviour<Self> {
public:
    using Component::GetTransform;

    void Awake() override { _canvasFollowWorldObject = this->template GetComponent<CanvasFollowWorldObject>(); }

    Bound* BoundObject() const { return _boundObject.Get(); }
    CanvasFollowWorldObject* Follower() const { return _canvasFollowWorldObject.Get(); }

    /// Shows that component: follows its transform at the offsets (screen pixels, world units).
    void Bind(Bound& toBind, Vec2 screenOffset, Vec3 worldOffset) {
        _boundObject = toBind;
        if (CanvasFollowWorldObject* follower = _canvasFollowWorldObject.Get()) {
            follower->Follow(GetTransform(toBind), Vec3(screenOffset.x, screenOffset.y, 0), worldOffset);
        }
        BindInternal(toBind);
    }

    void ResetObject() override {
        ResetObjectInternal();
        if (CanvasFollowWorldObject* follower = _canvasFollowWorldObject.Get()) {
            follower->StopFollow();
        }
        _boundObject.Reset();
    }

    /// The transform to follow for a bound component.
    virtual Transform& GetTransform(Bound& toBind) { return toBind.GetTransform(); }

protected:
    virtual void ResetObjectInternal() = 0;
    virtual void BindInternal(Bound& toBind) = 0;

private:
    Ref<CanvasFollowWorldObject> _canvasFollowWorldObject;
    Ref<Bound> _boundObject;
};

}  // namespace rotfang
