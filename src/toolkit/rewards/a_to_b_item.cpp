/*
 * Looks up reward bodies by name and, through InitBody, puts a copy of one under a flying item's
 * holder after ClearHolder has removed what it held beyond the first child.
 */
#include "toolkit/rewards/a_to_b_item.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"
#include "engine/scene/transform.hpp"

namespace rotfang {

void ItemsBody::Describe(Fields<ItemsBody>& fields) {
    fields.Add("name", &ItemsBody::Name);
    fields.Required("body", &ItemsBody::Body);
}

void ItemsBodies::Describe(Fields<ItemsBodies>& fields) {
    fields.Add("bodies", &ItemsBodies::Bodies);
}

rotfang::Template* ItemsBodies::GetBody(std::string_view name) const {
    for (const ItemsBody& body : Bodies) {
        // The match is exact and case-sensitive. A matching entry ends the search even when its
        // body is unset, so a later entry of the same name is not tried.
        if (body.Name == name) {
            return body.Body.Get();
        }
    }
    return nullptr;
}

void AtoBItem::Describe(Fields<AtoBItem>& fields) {
    fields.Required("rotationOffset", &AtoBItem::RotationOffset);
    fields.Required("bodyHolder", &AtoBItem::BodyHolder);
}

void AtoBItem::InitBody(rotfang::Template& body) {
    ClearHolder();
    SceneObject* holder = BodyHolder.Get();
    if (holder == nullptr) {
        Log::Error("{} has no body holder", ToString());
        return;
    }
    // The copy is parented to the holder and starts at its place, so it follows the swing and
    // scale that a flight gives the holder.
    const Transform& place = holder->GetTransform();
    body.Instantiate(ContentSystem::Current().Assets(),
                     {.parent = holder, .position = place.Position(), .rotation = place.Rotation()});
}

void AtoBItem::ClearHolder() {
    SceneObject* holder = BodyHolder.Get();
    if (holder == nullptr) {
        return;
    }
    for (size_t i = 1; i < holder->ChildCount(); i++) {
        Destroy(*holder->Child(i));
    }
}

}  // namespace rotfang
