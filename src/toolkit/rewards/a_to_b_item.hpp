#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rotfang {

class Template;

/// The bodies a flying reward can wear; the value's name is the body asked for.
enum class BodyType : std::int8_t { Coins = 0, Gems = 1 };

/// A body by name.
struct ItemsBody {
    static void Describe(Fields<ItemsBody>& fields);

    std::string Name;
    AssetRef<rotfang::Template> Body;
};

struct ItemsBodies {
    static void Describe(Fields<ItemsBodies>& fields);

    /// The body of the first entry of that name; null when there is none.
    rotfang::Template* GetBody(std::string_view name) const;

    std::vector<ItemsBody> Bodies;
};

/// One flying reward: `RotationOffset` carries its spin, and `BodyHolder`, where its body is placed, its
/// sideways swing and its scale.
class AtoBItem : public Component {
public:
    static void Describe(Fields<AtoBItem>& fields);

    /// Clears the holder and places a copy of the body in it.
    void InitBody(rotfang::Template& body);
    /// Destroys every child of the holder but the first.
    void ClearHolder();

    Ref<SceneObject> RotationOffset;
    Ref<SceneObject> BodyHolder;
};

}  // namespace rotfang
