#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/scene/template.hpp"
#include "toolkit/core/mono_singleton.hpp"
#include "toolkit/pools/object_pool.hpp"

#include <memory>

namespace rotfang {

/// A scene's maker of interface items that follow something in the world (bars over units, say): it
/// takes an item from the pool of one authored template, puts it under its container and binds it.
/// `Factory` is the concrete type, `Item` the pooled item and `Bound` what the item shows.
template <typename Factory, typename Item, typename Bound>
// NOLINTNEXTLINE(bugprone-crtp-constructor-accessibility): made through the concrete factory, `Factory`
class BindableFollowWorldObjectUiFactory : public MonoSingleton<Factory> {
public:
    /// The item bound to that object at a screen offset (pixels) and a world offset (units); null when
    /// the factory has no template.
    Item* Bind(Bound& toBind, Vec2 screenOffset, Vec3 worldOffset) {
        Template* itemTemplate = _uiItemTemplate.Get();
        if (itemTemplate == nullptr) {
            return nullptr;
        }
        if (!_pool) {
            _pool = ObjectPool<Item>::GetOrCreatePool(*itemTemplate, 0, 0, true, this);
        }
        Item* item = _pool ? _pool->Get() : nullptr;
        if (item == nullptr) {
            return nullptr;
        }
        item->GetSceneObject().SetParent(_container.Get(), false);
        item->Bind(toBind, screenOffset, worldOffset);
        return item;
    }

    const std::shared_ptr<ObjectPool<Item>>& Pool() const { return _pool; }

protected:
    static void DescribeFactory(Fields<Factory>& fields) {
        fields.template Inherit<MonoSingleton<Factory>>();
        fields.Required("uiItemTemplate", &Factory::_uiItemTemplate);
        fields.Required("container", &Factory::_container);
    }

    void InternalInit() override {}
    void InternalOnDestroy() override {}

    AssetRef<Template> _uiItemTemplate;
    Ref<SceneObject> _container;

private:
    std::shared_ptr<ObjectPool<Item>> _pool;
};

}  // namespace rotfang
